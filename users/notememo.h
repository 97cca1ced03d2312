#pragma once
// Memo1 of the add and delete screens: a read-only, borderless note on the
// window's own colour.
#include <QStringList>

class QPlainTextEdit;
class QWidget;

namespace users {

QPlainTextEdit *createNoteMemo(const QStringList &lines, QWidget *parent);

} // namespace users
