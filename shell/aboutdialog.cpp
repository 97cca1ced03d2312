/*
 * Builds the about window as a frameless dialog of fixed size, its labels placed by absolute
 * geometry over the painted landscape. Two of the labels act as links: the dialog filters their
 * events, colouring a link red while the mouse is over it and black once it leaves, and on a press
 * opening either a mailto URL for the support mail or the home page. Mouse moves that reach the
 * dialog itself turn both links black again, which is why the filter takes the moves made over a
 * link. A double click on the dialog closes it.
 */
#include "shell/aboutdialog.h"

#include "screens/filedialogs.h"
#include "shell/artwork.h"
#include "shell/catalogue.h"
#include "shell/programname.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QUrl>

namespace shell {

namespace {
// No layout is used. Each label keeps the geometry it is given, takes its text colour from its own
// palette, and has a translucent background so the landscape shows behind the text. The parent
// owns it.
QLabel *makeLabel(QWidget *parent, const QString &name, const QString &text, const QFont &font, const QColor &colour,
                  const QRect &geometry)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setFont(font);
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, colour);
    label->setPalette(pal);
    label->setGeometry(geometry);
    label->setAttribute(Qt::WA_TranslucentBackground);
    return label;
}
} // namespace

AboutDialog::AboutDialog(QWidget *parent) : FadingDialog(parent)
{
    setObjectName(QStringLiteral("TAboutFrm"));
    setWindowTitle(QStringLiteral("关于我们"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setFixedSize(467, 226);
    // Tracking lets moves made with no button held reach mouseMoveEvent, which is the only place
    // the links are reset to black.
    setMouseTracking(true);

    makeLabel(this, QStringLiteral("Label1"), QStringLiteral("Morvessa系列软件"), artwork::pixelFont(artwork::liFamilies(), 19),
              Qt::black, QRect(16, 12, 300, 26));
    makeLabel(this, QStringLiteral("Label2"), programTitle(), artwork::pixelFont(artwork::liFamilies(), 24),
              QColor(0, 0, 128), QRect(60, 70, 380, 34));
    const QFont song = artwork::pixelFont(artwork::songFamilies(), 12);
    makeLabel(this, QStringLiteral("Label3"), QStringLiteral("技术支持："), song, Qt::black, QRect(60, 140, 70, 18));
    makeLabel(this, QStringLiteral("Label4"), QStringLiteral("软件主页："), song, Qt::black, QRect(60, 166, 70, 18));
    m_mail = makeLabel(this, QStringLiteral("Label5"), kSupportMail, song, Qt::black, QRect(130, 140, 300, 18));
    m_home = makeLabel(this, QStringLiteral("Label6"), kHomePage, song, Qt::black, QRect(130, 166, 300, 18));
    for (QLabel *link : {m_mail, m_home}) {
        link->setCursor(Qt::PointingHandCursor);
        link->setMouseTracking(true);
        // Without this the dialog's eventFilter never sees the links' enter, leave and press
        // events.
        link->installEventFilter(this);
    }
}

void AboutDialog::setLinkColour(QLabel *link, const QColor &colour)
{
    QPalette pal = link->palette();
    pal.setColor(QPalette::WindowText, colour);
    link->setPalette(pal);
}

bool AboutDialog::eventFilter(QObject *watched, QEvent *event)
{
    auto *link = qobject_cast<QLabel *>(watched);
    if (link && (link == m_mail || link == m_home)) {
        if (event->type() == QEvent::Enter || event->type() == QEvent::MouseMove) {
            setLinkColour(link, Qt::red);
            // Taken here: passed on, the move would reach the dialog, which turns the links black again.
            return event->type() == QEvent::MouseMove;
        } else if (event->type() == QEvent::Leave) {
            // Leave is not consumed: it goes on to FadingDialog's filter and to the label.
            setLinkColour(link, Qt::black);
        } else if (event->type() == QEvent::MouseButtonPress) {
            if (link == m_mail)
                ui::openExternally(QUrl(QStringLiteral("mailto:") + kSupportMail));
            else
                ui::openExternally(QUrl(kHomePage));
            return true;
        }
    }
    return FadingDialog::eventFilter(watched, event);
}

void AboutDialog::mouseMoveEvent(QMouseEvent *event)
{
    setLinkColour(m_mail, Qt::black);
    setLinkColour(m_home, Qt::black);
    FadingDialog::mouseMoveEvent(event);
}

void AboutDialog::mouseDoubleClickEvent(QMouseEvent *) { close(); }

// The landscape is drawn anew at the dialog's own size on each paint, so nothing is stretched. The
// navy rule runs from x 16 to 451 at y 42, just under the title label, which ends at y 38.
void AboutDialog::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.drawPixmap(rect(), artwork::splashPicture(size()));
    p.setPen(QPen(QColor(0, 0, 128), 1));
    p.drawLine(16, 42, width() - 16, 42);
}

} // namespace shell
