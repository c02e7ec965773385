#pragma once

#include <QImage>
#include <QUrl>
#include <QWidget>

class HttpClient;

// An operator's photo from its address, or a packaged stand-in picture: the operator's when there
// is no address, and when the picture cannot be loaded the one its screen chose (the operator's
// unless told otherwise). Drawn at a fixed width, scaled to fit. Shared by every screen that shows
// an operator (search details, logbook).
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

    // The stand-in shown in place of a photo whose address gave no picture.
    void setUnloadedPicture(const QImage& picture) { m_unloaded = picture; }

    // The radio operator for a callsign with no photo.
    static QImage placeholder();
    // A camera waiting: a photo that is there but did not arrive.
    static QImage notYetPicture();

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
    QImage m_unloaded = placeholder();
    quint64 m_request = 0;
};
