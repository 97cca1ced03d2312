/*
 * Scans a text for control characters and turns the first one found into a refusal that names the
 * box by its caption. boxesRefusal runs each text box of a screen through that check and returns
 * the first refusal. boxesAcceptable shows that refusal as an error box. A caption is the box's
 * accessible name, or else its buddy label's text, or else its object name, with trailing colons
 * cut.
 */
#include "screens/inputchecks.h"

#include "screens/messages.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace ui {

namespace {

bool isLineBreak(QChar c) { return c == u'\n' || c == u'\r'; }

// The caption a box is known by: its accessible name or its label's text, without the colon.
QString captionOf(const QWidget *box)
{
    QString caption = box->accessibleName();
    // The loop does not stop at the first match, so when several labels have this box as buddy,
    // the last one found gives the caption.
    if (caption.isEmpty() && box->window())
        for (const QLabel *label : box->window()->findChildren<QLabel *>())
            if (label->buddy() == box)
                caption = label->text();
    if (caption.isEmpty())
        caption = box->objectName();
    // Both the full-width and the ASCII colon are cut, repeatedly, so "Name::" becomes "Name".
    while (caption.endsWith(u'：') || caption.endsWith(u':'))
        caption.chop(1);
    return caption;
}

} // namespace

QString controlCharacterRefusal(const QString &caption, const QString &text, bool lineBreaksAllowed)
{
    for (const QChar c : text) {
        // Only the Other_Control category counts. When line breaks are allowed, CR and LF pass,
        // but a tab is still refused.
        if (c.category() != QChar::Other_Control || (lineBreaksAllowed && isLineBreak(c)))
            continue;
        if (c.isNull())
            return QStringLiteral("“%1”中含有空字符，不能保存，请重新输入。").arg(caption);
        return QStringLiteral("“%1”中含有控制字符，不能保存，请重新输入。").arg(caption);
    }
    return {};
}

QString boxesRefusal(const QWidget *screen)
{
    for (const QWidget *w : screen->findChildren<QWidget *>()) {
        QString refusal;
        if (auto *line = qobject_cast<const QLineEdit *>(w)) {
            // The line box inside a combo box or a date box is checked as that box.
            if (qobject_cast<const QComboBox *>(line->parentWidget()) || qobject_cast<const QAbstractSpinBox *>(line->parentWidget()))
                continue;
            refusal = controlCharacterRefusal(captionOf(line), line->text(), false);
        } else if (auto *combo = qobject_cast<const QComboBox *>(w)) {
            if (combo->isEditable())
                refusal = controlCharacterRefusal(captionOf(combo), combo->currentText(), false);
        } else if (auto *memo = qobject_cast<const QPlainTextEdit *>(w)) {
            refusal = controlCharacterRefusal(captionOf(memo), memo->toPlainText(), true);
        }
        if (!refusal.isEmpty())
            return refusal;
    }
    return {};
}

bool boxesAcceptable(QWidget *screen)
{
    const QString refusal = boxesRefusal(screen);
    if (refusal.isEmpty())
        return true;
    inform(screen, refusal, QStringLiteral("错误提示"));
    return false;
}

} // namespace ui
