// Saves a picture of every registered screen (or of the ones named) as
// OUTDIR/<class>.png, opened on the live database of the program directory,
// so the screens can be looked at without clicking through the program.
// "TLoginFrm" and "TMainFrm" name the login window and the main window
// (the main window at 1024 x 768, and its first menu drawn open). Without
// names it also saves the modify screens (on the first rows of their table),
// the first-start dialog, the export and import windows, a message box of each kind, a file dialog
// and the right-click menu of a text box, under the names of the extras below.
// "importer-sheet" is the importer's spreadsheet window on the sheet named by
// TUVARIN_SCREENSHOT_SHEET, or on a small admissions sheet with one bad row.
// A statistics screen with charts is also counted on its first kind that
// finds something (boxes filled with their lists' first entries) and each of
// its charts saved as <class>-chart.png, <class>-2-chart.png, ...
// Run it under xvfb-run for the desktop's fonts.
#include "screens/translations.h"
#include "data/database.h"
#include "data/paths.h"
#include "data/storelocation.h"
#include "data/query.h"
#include "data/recordmodel.h"
#include "charts/chartpanel.h"
#include "screens/conditionscreen.h"
#include "screens/describedscreens.h"
#include "screens/messages.h"
#include "screens/modifyscreen.h"
#include "screens/translations.h"
#include "screens/screenregistry.h"
#include "shell/allscreens.h"
#include "shell/artwork.h"
#include "shell/firststartdialog.h"
#include "shell/helpwindow.h"
#include "shell/mainwindow.h"
#include "screens/backgroundwork.h"
#include "tools/exporter/exportfrm.h"
#include "tools/importer/importfrm.h"
#include "tools/importer/sheetimportfrm.h"
#include "users/loginwindow.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QThread>
#include <QTemporaryDir>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <QTreeView>
#include <cstdio>
#include <memory>

namespace {

// Counting a screen shows its found-count box; pictures are taken without them.
class QuietMessages : public ui::MessageSink {
public:
    void show(QWidget *, ui::MessageKind, const QString &, const QString &) override {}
    bool confirm(QWidget *, const QString &, const QString &) override { return true; }
    bool offer(QWidget *, const QString &, const QString &, const QString &) override { return false; }
};

// Runs the kinds in turn, the enabled boxes holding their lists' first
// entries and a value box the first grade or else 0 (a score above 0),
// until one finds rows.
bool countSomething(ui::ConditionScreen &screen)
{
    auto *kinds = screen.findChild<QComboBox *>(QStringLiteral("ComboBox1"));
    auto *grades = screen.findChild<QComboBox *>(QStringLiteral("ComboBox2"));
    const QStringList values{grades && grades->count() > 0 ? grades->itemText(0) : QString(), QStringLiteral("0")};
    for (int k = 0; k < kinds->count(); ++k) {
        for (const QString &value : values) {
            screen.pickKind(k);
            for (const ui::ConditionField &f : screen.definition().fields) {
                QWidget *box = screen.findChild<QWidget *>(f.control);
                if (!box || !box->isEnabled())
                    continue;
                if (auto *combo = qobject_cast<QComboBox *>(box); combo && combo->count() > 0) {
                    combo->setCurrentIndex(0);
                    emit combo->activated(0); // the cascades refill from it
                } else if (auto *line = qobject_cast<QLineEdit *>(box)) {
                    line->setText(value);
                }
            }
            screen.run();
            if (screen.found() > 0)
                return true;
        }
    }
    return false;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("TUVARIN_NO_ANIMATION", "1");
    ui::useChineseLocale();
    QApplication app(argc, argv);
    ui::useChineseToolkitTexts(app);
    QApplication::setFont(shell::artwork::songFont(9));
    const QStringList args = QApplication::arguments().mid(1);
    if (args.isEmpty()) {
        std::fprintf(stderr, "usage: tuvarin-screenshots OUTDIR [ScreenClass ...]\n");
        return 2;
    }
    const QString out = args.first();
    QDir().mkpath(out);
    shell::registerAllScreens();
    std::unique_ptr<data::Database> db;
    try {
        db = data::openLiveStore();
    } catch (const std::exception &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    const ui::ScreenContext context{db.get(), QStringLiteral("admin")};
    // The modify screens a query screen opens, by class name.
    QHash<QString, std::pair<ui::ModifyDef, QString>> modifyScreens;
    for (const ui::ScreenDescriptor &d : ui::describedScreens())
        if (const auto *query = std::get_if<ui::ConditionDef>(&d); query && !query->modify.className.isEmpty())
            modifyScreens.insert(query->modify.className, {query->modify, query->table});
    const QStringList extras{QStringLiteral("first-start"), QStringLiteral("exporter"), QStringLiteral("importer"), QStringLiteral("importer-sheet"),
                             QStringLiteral("message-information"),
                             QStringLiteral("message-warning"), QStringLiteral("message-error"), QStringLiteral("message-question"),
                             QStringLiteral("file-dialog"), QStringLiteral("context-menu"), QStringLiteral("help"),
                             QStringLiteral("work-progress")};
    const QStringList names = args.size() > 1 ? args.mid(1)
                                              : QStringList{QStringLiteral("TLoginFrm"), QStringLiteral("TMainFrm")}
                                                    + ui::registeredScreens() + modifyScreens.keys() + extras;
    int failed = 0;
    auto settle = [](int ms) {
        QEventLoop loop;
        QTimer::singleShot(ms, &loop, &QEventLoop::quit);
        loop.exec();
    };
    auto save = [&](const QPixmap &picture, const QString &name) {
        const QString file = out + QLatin1Char('/') + name + QStringLiteral(".png");
        if (!picture.save(file)) {
            std::fprintf(stderr, "%s: cannot write\n", qPrintable(file));
            ++failed;
        }
    };
    for (const QString &name : names) {
        if (name == QStringLiteral("TLoginFrm")) {
            users::LoginWindow login;
            login.show();
            settle(150);
            save(login.grab(), name);
            continue;
        }
        if (name == QStringLiteral("TMainFrm")) {
            shell::MainWindow main(context);
            main.resize(1024, 768);
            main.show();
            main.Timer1Timer();
            settle(300);
            save(main.grab(), name);
            // The first menu drawn open, as the menu style paints it.
            const QList<QAction *> menus = main.mainMenu()->actions();
            if (QMenu *menu = menus.isEmpty() ? nullptr : menus.first()->menu()) {
                menu->popup(main.mapToGlobal(QPoint(0, main.mainMenu()->height())));
                settle(200);
                save(menu->grab(), name + QStringLiteral("-menu"));
                menu->hide();
            }
            main.hide();
            continue;
        }
        if (modifyScreens.contains(name)) {
            const auto &[def, table] = modifyScreens.value(name);
            data::RecordModel rows;
            rows.setRecordSet(data::openRows(*db, {.table = table}));
            ui::ModifyScreen screen(def, &rows, rows.rowCount() > 0 ? 0 : -1, nullptr);
            screen.show();
            settle(150);
            save(screen.grab(), name);
            continue;
        }
        if (name == QStringLiteral("first-start")) {
            shell::FirstStartDialog dialog;
            dialog.show();
            settle(150);
            save(dialog.grab(), name);
            continue;
        }
        if (name == QStringLiteral("exporter") || name == QStringLiteral("importer")) {
            std::unique_ptr<QDialog> window;
            if (name == QStringLiteral("exporter"))
                window = std::make_unique<exporter::ExportFrm>();
            else
                window = std::make_unique<importer::ImportFrm>();
            window->show();
            settle(150);
            save(window->grab(), name);
            continue;
        }
        if (name == QStringLiteral("importer-sheet")) {
            QTemporaryDir scratch;
            QString sheet = qEnvironmentVariable("TUVARIN_SCREENSHOT_SHEET");
            if (sheet.isEmpty()) {
                sheet = scratch.filePath(QStringLiteral("新生名单.csv"));
                QFile sample(sheet);
                if (sample.open(QIODevice::WriteOnly))
                    sample.write("学号,姓名,性别,出生日期,联系电话,年级,班级,爱好\n"
                                 "2005001,张三,男,2005-09-01,13800138000,2005级,计算机1班,篮球\n"
                                 "2005002,李四,X,1987年3月5日,010-12345678,2005级,计算机1班,\n"
                                 "2005003,王五,女,38596,,2005级,计算机1班,\n");
            }
            importer::SheetImportFrm window(sheet, [] { return data::openLiveStore(); });
            window.show();
            if (!window.load()) {
                std::fprintf(stderr, "%s: cannot read %s\n", qPrintable(name), qPrintable(sheet));
                ++failed;
                continue;
            }
            settle(200);
            save(window.grab(), name);
            continue;
        }
        if (name.startsWith(QStringLiteral("message-"))) {
            // The boxes as the message seam builds them.
            const QString kind = name.mid(8);
            const QMessageBox::Icon icon = kind == QStringLiteral("warning") ? QMessageBox::Warning
                                           : kind == QStringLiteral("error") ? QMessageBox::Critical
                                           : kind == QStringLiteral("question") ? QMessageBox::Question
                                                                                  : QMessageBox::Information;
            QMessageBox box(icon, QStringLiteral("提示"), QStringLiteral("报表已保存到：\n%1").arg(data::reportsDir()));
            if (icon == QMessageBox::Question)
                box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
            else
                box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
            box.show();
            settle(150);
            save(box.grab(), name);
            continue;
        }
        if (name == QStringLiteral("file-dialog")) {
            QFileDialog dialog(nullptr, QStringLiteral("选择备份文件"), data::programDir(), QStringLiteral("数据库文件 (*.mdb)"));
            dialog.setOption(QFileDialog::DontUseNativeDialog);
            dialog.resize(640, 420);
            dialog.show();
            settle(300);
            save(dialog.grab(), name);
            continue;
        }
        if (name == QStringLiteral("help")) {
            shell::HelpWindow help;
            help.show();
            settle(300);
            save(help.grab(), name);
            continue;
        }
        if (name == QStringLiteral("work-progress")) {
            // The dialog of a long report, drawn half-way and then cancelled.
            QTimer::singleShot(800, [&] {
                for (QWidget *w : QApplication::topLevelWidgets())
                    if (auto *dialog = qobject_cast<QProgressDialog *>(w); dialog && dialog->isVisible()) {
                        save(dialog->grab(), name);
                        dialog->cancel();
                    }
            });
            ui::runInBackground(nullptr, {.caption = QStringLiteral("学生档案报表打印"), .label = QStringLiteral("正在生成报表，请稍候……")},
                                [](ui::WorkProgress &work) {
                                    for (int i = 0; i < 1000; ++i) {
                                        work.setPercent(40);
                                        QThread::msleep(5);
                                    }
                                });
            continue;
        }
        if (name == QStringLiteral("context-menu")) {
            QLineEdit edit(QStringLiteral("计算机1班"));
            edit.show();
            edit.selectAll();
            std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
            menu->popup(edit.mapToGlobal(QPoint(0, edit.height())));
            settle(200);
            save(menu->grab(), name);
            continue;
        }
        std::unique_ptr<QDialog> screen(ui::createScreen(name, context, nullptr));
        if (!screen) {
            std::fprintf(stderr, "%s: not registered\n", qPrintable(name));
            ++failed;
            continue;
        }
        screen->show();
        // Trees drawn open, so their order can be read off the picture.
        for (QTreeView *tree : screen->findChildren<QTreeView *>())
            tree->expandAll();
        settle(150);
        save(screen->grab(), name);
        if (auto *statistics = dynamic_cast<ui::ConditionScreen *>(screen.get()); statistics && statistics->chartPanel()) {
            QuietMessages quiet;
            ui::MessageSink *previous = ui::setMessageSink(&quiet);
            if (!countSomething(*statistics))
                std::fprintf(stderr, "%s: nothing counted for the charts\n", qPrintable(name));
            auto *choice = statistics->findChild<QComboBox *>(QStringLiteral("ChartChoice"));
            for (int c = 0; c < choice->count(); ++c) {
                choice->setCurrentIndex(c);
                emit choice->activated(c);
                statistics->showChart();
                settle(150);
                save(screen->grab(), c == 0 ? name + QStringLiteral("-chart") : QStringLiteral("%1-%2-chart").arg(name).arg(c + 1));
            }
            ui::setMessageSink(previous);
        }
        screen->hide();
    }
    return failed == 0 ? 0 : 1;
}
