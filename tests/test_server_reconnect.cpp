// The server restarts under a running program: the action that finds the
// connection broken is refused with one sentence, a unit open at that moment
// keeps nothing, and the next action works on a new connection. Restarts the
// test server (scripts/test-server.sh restart); runs when one is named.
#include "data/database.h"
#include "data/query.h"
#include "modules/registermodules.h"
#include "tests/support/screendriver.h"
#include "tests/support/testsupport.h"

#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QRegularExpression>
#include <QtTest>

using testing::ProgramDir;

namespace {

const QString kLost = "与数据库服务器的连接已断开，这次操作没有完成，未完成的修改没有写入。请再操作一次，程序会重新连接服务器。";

// Every connection to the test server is cut, and the server is back.
void restartServer()
{
    static const QRegularExpression portOf(QStringLiteral("\\bport=(\\d+)"));
    const QString port = portOf.match(QString::fromUtf8(qgetenv("TUVARIN_TEST_SERVER"))).captured(1);
    QProcess script;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("TUVARIN_TEST_SERVER_PORT", port.isEmpty() ? QStringLiteral("5432") : port);
    script.setProcessEnvironment(env);
    script.start("bash", {QStringLiteral(TUVARIN_SOURCE_DIR "/scripts/test-server.sh"), "restart"});
    QVERIFY(script.waitForFinished(60000));
    QVERIFY2(script.exitCode() == 0, script.readAllStandardError().constData());
}

QVariantMap classRow(const QString &name) { return {{"D_Nj", "2005级"}, {"D_Bj", name}}; }

} // namespace

class ServerReconnectTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        if (qEnvironmentVariableIsEmpty("TUVARIN_TEST_SERVER"))
            QSKIP("no test server named (TUVARIN_TEST_SERVER)");
        qputenv("TUVARIN_TEST_STORE", "server");
        modules::registerModuleScreens();
    }

    void unitCutShortKeepsNothing()
    {
        ProgramDir dir;
        data::Database &db = dir.db();
        // A statement run twice is kept prepared on the server: it is made again on the new connection.
        for (int i = 0; i < 2; ++i)
            QCOMPARE(db.count("ClassTab"), qint64(0));
        try {
            data::Transaction tx(db);
            data::appendRows(db, "ClassTab", {classRow("计算机1班")});
            restartServer();
            data::appendRows(db, "ClassTab", {classRow("计算机2班")});
            tx.commit();
            QFAIL("the unit went on after the connection broke");
        } catch (const data::DbError &e) {
            QCOMPARE(e.userMessage(), kLost);
        }
        QCOMPARE(db.count("ClassTab"), qint64(0));
        data::appendRows(db, "ClassTab", {classRow("计算机3班")});
        QCOMPARE(data::columnValues(db, {.table = "ClassTab"}, "D_Bj"), QStringList({"计算机3班"}));
    }

    // An operator at the fee types screen: one message for the save the
    // restart broke, then the same save works.
    void operatorIsToldOnceAndGoesOn()
    {
        ProgramDir dir;
        testing::MessageRecorder messages;
        auto s = testing::openScreen(dir, "TFylxszFrm");
        const auto addFeeType = [&] {
            testing::press(s.get(), "Button2");
            testing::child<QLineEdit>(s.get(), "Edit1")->setText("学费");
            testing::press(s.get(), "Button2");
        };
        restartServer();
        addFeeType();
        QCOMPARE(messages.messages.size(), 1);
        QCOMPARE(messages.lastText(), kLost);
        QCOMPARE(messages.last().kind, ui::MessageKind::Error);
        messages.clear();
        addFeeType();
        QCOMPARE(messages.messages.size(), 0);
        QCOMPARE(testing::child<QListWidget>(s.get(), "ListBox1")->count(), 1);
        QCOMPARE(data::columnValues(dir.db(), {.table = "FYLXTab"}, "D_Fylx"), QStringList({"学费"}));
    }
};

QTEST_MAIN(ServerReconnectTest)
#include "test_server_reconnect.moc"
