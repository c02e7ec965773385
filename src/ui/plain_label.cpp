#include "ui/plain_label.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QEvent>
#include <QGuiApplication>
#include <QHash>
#include <QLabel>
#include <QMenu>
#include <QTextDocument>

namespace {

// A wrapped label is asked for its height at one width after another while a layout settles, and
// QLabel lays the whole text out anew for every answer. With an emoji in the text each layout
// also decodes the emoji's picture again, so the home screen's few lines cost most of the app's
// start-up. The answers are kept per width until what they depend on changes.
class PlainLabel : public QLabel {
public:
    using QLabel::QLabel;

    int heightForWidth(int width) const override
    {
        if (!wordWrap() || !pixmap().isNull())
            return QLabel::heightForWidth(width);
        const Measured current{text(), contentsMargins(), margin(), indent()};
        if (!(current == m_measured)) {
            m_heights.clear();
            m_measured = current;
        }
        auto known = m_heights.constFind(width);
        if (known == m_heights.cend())
            known = m_heights.insert(width, QLabel::heightForWidth(width));
        return *known;
    }

protected:
    // Qt's own menu of a label offers Copy only for a selection made before the right click, and
    // not at all on some platforms: the menu here copies the selection, or else the whole text.
    void contextMenuEvent(QContextMenuEvent* event) override
    {
        if (!(textInteractionFlags() & (Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard)))
            return QLabel::contextMenuEvent(event);
        auto* menu = new QMenu(this);
        menu->setObjectName(QStringLiteral("labelMenu"));
        menu->setAttribute(Qt::WA_DeleteOnClose);
        QAction* copy = menu->addAction(QStringLiteral("Copy"), this, [this] {
            QGuiApplication::clipboard()->setText(hasSelectedText() ? selectedText() : text());
        });
        copy->setObjectName(QStringLiteral("copyAction"));
        copy->setShortcut(QKeySequence::Copy);
        QAction* all = menu->addAction(QStringLiteral("Select All"), this,
                                       [this] { setSelection(0, int(text().size())); });
        all->setObjectName(QStringLiteral("selectAllAction"));
        all->setShortcut(QKeySequence::SelectAll);
        menu->popup(event->globalPos());
        event->accept();
    }

    void changeEvent(QEvent* event) override
    {
        // The font is not part of the comparison: it changes only through these events.
        if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
            m_heights.clear();
        QLabel::changeEvent(event);
    }

private:
    struct Measured {
        QString text;
        QMargins contents;
        int margin = 0;
        int indent = 0;
        bool operator==(const Measured& other) const
        {
            return text == other.text && contents == other.contents && margin == other.margin &&
                   indent == other.indent;
        }
    };
    mutable Measured m_measured;
    mutable QHash<int, int> m_heights;
};

} // namespace

QLabel* plainLabel(const QString& text, QWidget* parent)
{
    auto* label = new PlainLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    return label;
}

void setPlainToolTip(QWidget* widget, const QString& text)
{
    widget->setToolTip(Qt::convertFromPlainText(text, Qt::WhiteSpaceNormal));
}
