#pragma once

#include <QImage>
#include <QUrl>
#include <QWidget>

class HttpClient;

// An operator's photo from its address, or the packaged stand-in picture when there is no address
// or the picture cannot be loaded. Drawn at a fixed width, scaled to fit. Shared by every screen
// that shows an operator (search details, logbook).
class CallsignPhotoView : public QWidget {
    Q_OBJECT
public:
    enum class State { Loading, Photo, Placeholder };

    static constexpr int kWidth = 250;
    // Tall portraits stop here so the lines below stay in view.
    static constexpr int kMaxHeight = 320;

    explicit CallsignPhotoView(HttpClient& http, QWidget* parent = nullptr);

    // Shows the picture at the address; an empty address shows the stand-in at once.
    void setPhotoUrl(const QUrl& url);

    State state() const { return m_state; }
    // The picture shown (the photo or the stand-in); null while loading.
    const QImage& image() const { return m_image; }

    static QImage placeholder();

    QSize sizeHint() const override;

signals:
    // The photo or the stand-in is in place.
    void settled();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void display(const QImage& image, State state);
    QSize imageSize() const;

    HttpClient& m_http;
    State m_state = State::Loading;
    QImage m_image;
    quint64 m_request = 0;
};
