#include "users/notememo.h"

#include <QPlainTextEdit>

namespace users {

QPlainTextEdit *createNoteMemo(const QStringList &lines, QWidget *parent)
{
    auto *memo = new QPlainTextEdit(parent);
    memo->setObjectName(QStringLiteral("Memo1"));
    memo->setPlainText(lines.join(QLatin1Char('\n')));
    memo->setReadOnly(true);
    // A screen reader announces the note by this name, then reads its text.
    memo->setAccessibleName(QStringLiteral("说明"));
    memo->setFrameShape(QFrame::NoFrame);
    memo->setFocusPolicy(Qt::NoFocus);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QPalette pal = memo->palette();
    pal.setColor(QPalette::Base, pal.color(QPalette::Window));
    memo->setPalette(pal);
    return memo;
}

} // namespace users
