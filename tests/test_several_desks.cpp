// Two desks saving the same record at the same moment. Desk A, on a
// connection of its own in a thread, takes the record's lock and holds it
// until desk B, on the test's connection, is queued behind it; then A
// finishes. B must either be refused (nothing of it written) or save on top
// of A's record: never both mixed, never a duplicate.
#include "data/database.h"
#include "data/keylock.h"
#include "data/query.h"
#include "data/recordset.h"
#include "data/userstore.h"
#include "modules/fees/feerules.h"
#include "modules/grades/graderules.h"
#include "modules/registermodules.h"
#include "tests/support/screendriver.h"
#include "tests/support/testsupport.h"

#include <QLineEdit>
#include <QSemaphore>
#include <QThread>
#include <QtTest>

using testing::ProgramDir;

namespace {

const QString kGrade = "2005级", kClass = "计算机1班", kTerm = "2005年-2006年上学期";

QStringList texts(data::Database &db, const data::Query &query, const QString &column)
{
    return data::columnValues(db, query, column);
}

data::Query standardOfTerm()
{
    return {.table = "XueFeiTab",
            .filters = {{.column = "X_Nj", .value = kGrade}, {.column = "X_Class", .value = kClass}, {.column = "X_Xq", .value = kTerm}}};
}

data::Query sheetOf(const QString &number)
{
    return {.table = "CJTab",
            .filters = {{.column = "C_Nj", .value = kGrade},
                        {.column = "C_Class", .value = kClass},
                        {.column = "C_Xh", .value = number},
                        {.column = "C_Xq", .value = kTerm}}};
}

std::vector<QVariantMap> sheet(const QStringList &scores)
{
    return grades::sheetRows({kGrade, kClass, "张三", "001"}, kTerm, {"语文", "数学"}, scores).rows;
}

// One kind of save both desks make. `save` returns false when the store
// refused it as a duplicate or over a limit; desk is 0 for A, 1 for B.
struct Case {
    std::function<bool(ProgramDir &, data::Database &, int desk)> save;
    bool secondSaves; // B saves on top of A's record (true) or is refused (false)
    std::function<void(data::Database &)> check;
};

const std::map<QString, Case> &cases()
{
    static const std::map<QString, Case> all{
        {"replace a fee standard",
         {.save = [](ProgramDir &, data::Database &db, int desk) {
              const QStringList amounts = desk == 0 ? QStringList{"3000", "800"} : QStringList{"3100", "600"};
              data::replaceRows(db, standardOfTerm(), fees::standardRows(kGrade, kClass, kTerm, {"学费", "住宿费"}, amounts).rows);
              return true;
          },
          .secondSaves = true,
          .check = [](data::Database &db) {
              QCOMPARE(texts(db, standardOfTerm(), "X_Fylx"), QStringList({"学费", "住宿费", "合计"}));
              QCOMPARE(texts(db, standardOfTerm(), "X_Xf"), QStringList({"3100", "600", "3700"}));
          }}},
        {"replace a grade sheet",
         {.save = [](ProgramDir &, data::Database &db, int desk) {
              data::replaceRows(db, sheetOf("001"), sheet(desk == 0 ? QStringList{"80", "90"} : QStringList{"70", "60"}));
              return true;
          },
          .secondSaves = true,
          .check = [](data::Database &db) {
              QCOMPARE(texts(db, sheetOf("001"), "C_Kcmc"), QStringList({"语文", "数学", "总分", "平均分"}));
              QCOMPARE(texts(db, sheetOf("001"), "C_Fs"), QStringList({"70", "60", "130", "65"}));
          }}},
        {"add a grade sheet",
         {.save = [](ProgramDir &, data::Database &db, int desk) {
              return data::appendRowsIfAbsent(db, sheetOf("001"), sheet(desk == 0 ? QStringList{"80", "90"} : QStringList{"70", "60"}));
          },
          .secondSaves = false,
          .check = [](data::Database &db) { QCOMPARE(texts(db, sheetOf("001"), "C_Fs"), QStringList({"80", "90", "170", "85"})); }}},
        {"class fee settings up to ten",
         {.save = [](ProgramDir &, data::Database &db, int desk) {
              const data::Query term{.table = "FYTab",
                                     .filters = {{.column = "F_Nj", .value = kGrade}, {.column = "F_Class", .value = kClass},
                                                 {.column = "F_Xq", .value = kTerm}}};
              std::vector<QVariantMap> rows;
              for (int i = 0; i < 6; ++i)
                  rows.push_back({{"F_Nj", kGrade}, {"F_Class", kClass}, {"F_Xq", kTerm}, {"F_Fy", QString("费%1-%2").arg(desk).arg(i)}});
              return data::appendRowsUpTo(db, term, rows, fees::kFeeBoxes) + 6 <= fees::kFeeBoxes;
          },
          .secondSaves = false,
          .check = [](data::Database &db) {
              QCOMPARE(texts(db, {.table = "FYTab"}, "F_Fy"), QStringList({"费0-0", "费0-1", "费0-2", "费0-3", "费0-4", "费0-5"}));
          }}},
        // Desk B is the payment screen itself: its accumulated arrears count A's payment.
        {"payment with accumulated arrears",
         {.save = [](ProgramDir &dir, data::Database &db, int desk) {
              if (desk == 0) {
                  data::withKeyLock(db, {.table = "JFTab", .filters = {{.column = "J_Nj", .value = kGrade}, {.column = "J_Class", .value = kClass},
                                                                      {.column = "J_Xh", .value = "001"}}},
                                    [&] {
                                        data::appendRows(db, "JFTab", {{{"J_Nj", kGrade}, {"J_Class", kClass}, {"J_Xh", "001"}, {"J_Name", "张三"},
                                                                        {"J_Xq", kTerm}, {"J_Bcjf", "3800"}, {"J_Bcqf", "100"}, {"J_Ljqf", "100"}}});
                                    });
                  return true;
              }
              testing::MessageRecorder messages;
              auto s = testing::openScreen(dir, "TJfzjFrm");
              testing::choose(s.get(), "ComboBox1", kTerm);
              testing::choose(s.get(), "ComboBox2", kGrade);
              testing::choose(s.get(), "ComboBox3", kClass);
              testing::child<QLineEdit>(s.get(), "Edit1")->setText("张三");
              testing::child<QLineEdit>(s.get(), "Edit2")->setText("001");
              testing::child<QLineEdit>(s.get(), "Edit5")->setText("3750"); // 50 owed this time
              testing::press(s.get(), "Button1");
              return messages.lastText() == "学生交费信息增加成功！";
          },
          .secondSaves = true,
          .check = [](data::Database &db) { QCOMPARE(texts(db, {.table = "JFTab"}, "J_Ljqf"), QStringList({"100", "150"})); }}},
        {"add a user",
         {.save = [](ProgramDir &, data::Database &db, int desk) {
              return data::UserStore(db).addIfNew("王老师", desk == 0 ? "a" : "b", {});
          },
          .secondSaves = false,
          .check = [](data::Database &db) {
              data::UserStore users(db);
              QCOMPARE(users.names(), QStringList({"admin", "王老师"}));
              QVERIFY(users.verify("王老师", "a"));
          }}},
        {"change a password",
         {.save = [](ProgramDir &, data::Database &db, int desk) {
              return data::UserStore(db).replacePassword("admin", "admin", desk == 0 ? "a" : "b");
          },
          .secondSaves = false,
          .check = [](data::Database &db) { QVERIFY(data::UserStore(db).verify("admin", "a")); }}},
    };
    return all;
}

// Returns once another connection waits for a record's lock (on the server),
// or after a pause long enough for it to reach the file's lock.
void waitForQueuedDesk(data::Database &db)
{
    if (!testing::onServer()) {
        QThread::msleep(300);
        return;
    }
    for (int i = 0; i < 1000; ++i) {
        if (db.scalar("select count(*) from pg_locks where locktype = 'advisory' and not granted "
                      "and database = (select oid from pg_database where datname = current_database())")
                .toLongLong()
            > 0)
            return;
        QThread::msleep(10);
    }
}

} // namespace

class SeveralDesksTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { modules::registerModuleScreens(); }

    void sameRecordAtOnce_data()
    {
        QTest::addColumn<QString>("name");
        for (const auto &[name, c] : cases())
            QTest::newRow(name.toUtf8().constData()) << name;
    }
    void sameRecordAtOnce()
    {
        QFETCH(QString, name);
        const Case &c = cases().at(name);
        ProgramDir dir;
        data::appendRows(dir.db(), "ClassTab", {{{"D_Nj", kGrade}, {"D_Bj", kClass}}});
        data::appendRows(dir.db(), "DanganTab", {{{"D_Nj", kGrade}, {"D_Class", kClass}, {"D_Xh", "001"}, {"D_Name", "张三"}}});
        data::replaceRows(dir.db(), standardOfTerm(), fees::standardRows(kGrade, kClass, kTerm, {"学费", "住宿费"}, {"3000", "800"}).rows);

        auto deskA = dir.openAnother();
        auto watcher = dir.openAnother();
        QSemaphore holding;
        bool savedA = false;
        QString failureA;
        data::setKeyLockHeldHook([&] {
            holding.release();
            waitForQueuedDesk(*watcher);
        });
        std::unique_ptr<QThread> thread(QThread::create([&] {
            try {
                savedA = c.save(dir, *deskA, 0);
            } catch (const data::DbError &e) {
                failureA = e.userMessage();
            }
            holding.release(); // should A never have reached the lock
        }));
        thread->start();
        holding.acquire();
        bool savedB = false;
        try {
            savedB = c.save(dir, dir.db(), 1);
        } catch (const data::DbError &e) {
            QFAIL(qPrintable("desk B failed: " + e.userMessage()));
        }
        thread->wait();
        data::setKeyLockHeldHook({});
        QCOMPARE(failureA, QString());
        QVERIFY(savedA);
        QCOMPARE(savedB, c.secondSaves);
        c.check(dir.db());
    }
};

QTEST_MAIN(SeveralDesksTest)
#include "test_several_desks.moc"
