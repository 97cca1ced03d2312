#pragma once
// Driving a screen from a test: open it by class name as the catalogue does,
// and reach its controls by object name (a missing control ends the test
// with its name rather than a crash further on).
#include "screens/screenregistry.h"
#include "shell/allscreens.h"
#include "tests/support/testsupport.h"

#include <QComboBox>
#include <QDialog>
#include <QPushButton>
#include <QTableView>
#include <memory>

namespace testing {

inline std::unique_ptr<QDialog> openScreen(ProgramDir &dir, const QString &className, const QString &user = QStringLiteral("admin"))
{
    shell::registerAllScreens();
    std::unique_ptr<QDialog> screen(ui::createScreen(className, dir.context(user), nullptr));
    if (!screen)
        qFatal("no screen %s", qPrintable(className));
    return screen;
}

template <typename T> T *child(const QObject *parent, const QString &name)
{
    T *w = parent->findChild<T *>(name);
    if (!w)
        qFatal("no control %s", qPrintable(name));
    return w;
}

inline void press(const QObject *screen, const QString &button) { child<QPushButton>(screen, button)->click(); }

// Picks a drop-down box's entry as the operator does (typed in when the list lacks it).
inline void choose(const QObject *screen, const QString &box, const QString &text)
{
    auto *combo = child<QComboBox>(screen, box);
    int i = combo->findText(text);
    if (i < 0) {
        combo->addItem(text);
        i = combo->count() - 1;
    }
    combo->setCurrentIndex(i);
    emit combo->activated(i);
}

// The texts of one grid column, found by its title.
inline QStringList column(QTableView *grid, const QString &title)
{
    int c = 0;
    while (c < grid->model()->columnCount() && grid->model()->headerData(c, Qt::Horizontal).toString() != title)
        ++c;
    QStringList values;
    for (int r = 0; r < grid->model()->rowCount(); ++r)
        values << grid->model()->index(r, c).data().toString();
    return values;
}

} // namespace testing
