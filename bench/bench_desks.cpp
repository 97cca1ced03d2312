// The desk simulator: several operators on one server school at once.
//   bench_desks [DESKS] [SECONDS]          (defaults 16 and 60)
// against the server named by TUVARIN_BENCH_SERVER (or the tests'
// TUVARIN_TEST_SERVER) with its password. Each desk is a thread with its own
// connection and operator doing an office's mix with a short pause between
// actions: payments added and modified (arrears and accumulated arrears by
// the fee rules), fee standards and grade sheets replaced, sheets added for
// the same students from several desks, class fee settings, users added,
// queries and now and then a report's read. One desk alone runs first for a
// baseline, then DESKS desks for SECONDS. At the end the school is checked
// against what the desks were told:
// - every standard has one "合计" equal to its amounts, and holds the last
//   acknowledged replace; every sheet has one "总分" and one "平均分" that
//   match its scores, and holds the last acknowledged add or replace;
// - no sheet twice for a student and term, no user twice, no class term with
//   more fee types than the standard screens have boxes;
// - every acknowledged write is there, every refused one is not;
// - each payment's accumulated arrears are its own plus the earlier ones.
// Prints throughput, p50/p95/p99 of a save, refusals by kind, and ends with
//   invariants VIOLATIONS
//   ratio desks-p95-<DESKS>-vs-1 VALUE
//   ratio transfer-server-vs-copy VALUE     (when measured, bench/transferratio.h)
#include "bench/benchserver.h"
#include "bench/transferratio.h"
#include "data/keylock.h"
#include "data/query.h"
#include "data/recordset.h"
#include "data/userstore.h"
#include "modules/fees/feerules.h"
#include "modules/grades/graderules.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSet>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <map>
#include <random>

namespace {

const QString kGrade = QStringLiteral("2024级");
const QStringList kClasses{QStringLiteral("计算机1班"), QStringLiteral("计算机2班"), QStringLiteral("计算机3班"), QStringLiteral("会计1班"),
                           QStringLiteral("会计2班"),   QStringLiteral("会计3班"),   QStringLiteral("英语1班"),   QStringLiteral("英语2班")};
const QStringList kTerms{QStringLiteral("2024年-2025年上学期"), QStringLiteral("2024年-2025年下学期")};
const QStringList kFeeTypes{QStringLiteral("学费"), QStringLiteral("住宿费"), QStringLiteral("书费")};
const QStringList kCourses{QStringLiteral("语文"), QStringLiteral("数学"), QStringLiteral("英语")};
constexpr int kStudentsPerClass = 40;
constexpr int kUserNames = 24;

QString studentNumber(int klass, int student) { return QStringLiteral("2024%1%2").arg(klass).arg(student, 2, 10, QLatin1Char('0')); }
QString studentName(const QString &number) { return QStringLiteral("学生") + number.mid(4); }

data::Query standardKey(const QString &klass, const QString &term)
{
    return {.table = QStringLiteral("XueFeiTab"),
            .filters = {{.column = QStringLiteral("X_Nj"), .value = kGrade},
                        {.column = QStringLiteral("X_Class"), .value = klass},
                        {.column = QStringLiteral("X_Xq"), .value = term}}};
}
data::Query sheetKey(const QString &klass, const QString &number, const QString &term)
{
    return {.table = QStringLiteral("CJTab"),
            .filters = {{.column = QStringLiteral("C_Nj"), .value = kGrade},
                        {.column = QStringLiteral("C_Class"), .value = klass},
                        {.column = QStringLiteral("C_Xh"), .value = number},
                        {.column = QStringLiteral("C_Xq"), .value = term}}};
}
data::Query paymentKey(const QString &klass, const QString &number)
{
    return {.table = QStringLiteral("JFTab"),
            .filters = {{.column = QStringLiteral("J_Nj"), .value = kGrade},
                        {.column = QStringLiteral("J_Class"), .value = klass},
                        {.column = QStringLiteral("J_Xh"), .value = number}}};
}
data::Query feeSettingsKey(const QString &klass, const QString &term)
{
    return {.table = QStringLiteral("FYTab"),
            .filters = {{.column = QStringLiteral("F_Nj"), .value = kGrade},
                        {.column = QStringLiteral("F_Class"), .value = klass},
                        {.column = QStringLiteral("F_Xq"), .value = term}}};
}
QString keyText(const data::Query &key)
{
    QStringList parts{key.table};
    for (const auto &f : key.filters)
        parts << f.value.toString();
    return parts.join(QLatin1Char('/'));
}

enum class Kind { PaymentAdd, PaymentModify, StandardReplace, SheetReplace, SheetAdd, FeeSettings, UserAdd };
const char *kindName(Kind kind)
{
    static const char *const names[] = {"payment add", "payment modify", "standard replace", "sheet replace", "sheet add", "fee settings", "user add"};
    return names[int(kind)];
}

// One write a desk made and what it was told. `mark` is what only this write
// stores (an amount, a score, a fee type, a row id); `order` is taken under
// the record's lock, so for one record it is the order the writes landed in.
struct Write {
    Kind kind;
    QString key;
    QString mark;
    qint64 order = -1;
    bool acknowledged = false;
    qint64 rowid = -1;
};

// Save latencies in milliseconds, with their 50th, 95th, ... percentile.
struct Latencies {
    std::vector<double> ms;
    double percentile(double p) const
    {
        if (ms.empty())
            return 0;
        std::vector<double> sorted = ms;
        std::sort(sorted.begin(), sorted.end());
        return sorted[std::min(sorted.size() - 1, size_t(p * double(sorted.size())))];
    }
    void add(const Latencies &other) { ms.insert(ms.end(), other.ms.begin(), other.ms.end()); }
};

struct DeskLog {
    std::vector<Write> writes;
    Latencies saves;
    std::map<QString, Latencies> savesByKind;
    std::map<QString, int> refusals;
    int reads = 0;
};

std::atomic<qint64> landingOrder{0};
std::atomic<int> uniqueMark{0};

// A sheet write's mark rides in its first two scores (each a score the rules
// take, 0 to 1000), so every sheet written tells which write it was.
QString sheetMark(int number) { return QStringLiteral("%1,%2").arg(number % 1001).arg(number / 1001 % 1001); }
QString sheetMarkOf(const QStringList &scores) { return scores.value(0) + QLatin1Char(',') + scores.value(1); }

class Desk {
public:
    Desk(int number, unsigned seed) : m_number(number), m_random(seed), m_db(bench::openSchool(QCoreApplication::applicationPid())) {}

    void run(double seconds)
    {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < seconds * 1000) {
            QThread::msleep(pick(20, 100)); // the operator reads and types between saves
            const int roll = pick(0, 99);
            if (roll < 15)
                reading(roll < 2);
            else
                saving(roll);
        }
    }

    DeskLog log;

private:
    int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(m_random); }
    QString klass() { return kClasses[pick(0, int(kClasses.size()) - 1)]; }
    QString term() { return kTerms[pick(0, int(kTerms.size()) - 1)]; }
    QString number(const QString &klass) { return studentNumber(int(kClasses.indexOf(klass)), pick(0, kStudentsPerClass - 1)); }
    QString mark() { return QString::number(1000 + uniqueMark.fetch_add(1)); }

    void reading(bool report)
    {
        try {
            if (report) { // what the payment report of a grade reads
                const data::RecordSet rows = data::openRows(*m_db, {.table = "JFTab", .filters = {{.column = "J_Nj", .value = kGrade}}});
                for (int r = 0; r < rows.size(); ++r)
                    rows.text(r, "J_Ljqf");
            } else {
                data::openRows(*m_db, {.table = "CJTab", .filters = {{.column = "C_Class", .value = klass()}}}).size();
            }
            ++log.reads;
        } catch (const data::DbError &e) {
            ++log.refusals[QStringLiteral("read failed: ") + e.userMessage()];
        }
    }

    void saving(int roll)
    {
        Write w{.kind = Kind::PaymentAdd, .key = {}, .mark = {}};
        bool refused = false;
        QString refusal;
        QElapsedTimer t;
        t.start();
        try {
            if (roll < 40)
                refused = !addPayment(w);
            else if (roll < 50)
                refused = !modifyPayment(w);
            else if (roll < 60)
                replaceStandard(w);
            else if (roll < 72)
                refused = !replaceSheet(w);
            else if (roll < 90)
                refused = !addSheet(w, refusal);
            else if (roll < 98)
                refused = !addFeeSettings(w, refusal);
            else // rare: users are added by the administrator now and then
                refused = !addUser(w, refusal);
            w.acknowledged = !refused;
        } catch (const data::DbError &e) {
            refusal = QStringLiteral("store refused: ") + e.userMessage();
            w.acknowledged = false;
        }
        if (w.key.isEmpty())
            return; // nothing there to change: no save was made
        log.saves.ms.push_back(t.nsecsElapsed() / 1e6);
        log.savesByKind[kindName(w.kind)].ms.push_back(log.saves.ms.back());
        if (!w.acknowledged && !refusal.isEmpty())
            ++log.refusals[refusal];
        log.writes.push_back(w);
    }

    // As the payment screen's "增 加": due from the standard's total, the
    // accumulated arrears from the student's earlier payments, under the
    // student's lock.
    bool addPayment(Write &w)
    {
        const QString c = klass(), t = term(), n = number(c);
        const data::Query key = paymentKey(c, n);
        w = {.kind = Kind::PaymentAdd, .key = keyText(key), .mark = {}};
        const int paid = pick(2000, 4000);
        data::withKeyLock(*m_db, key, [&] {
            QStringList due = data::columnValues(*m_db, {.table = "XueFeiTab", .filters = standardKey(c, t).filters}, "X_Xf");
            const QString own = fees::arrearsText(due.value(due.size() - 1), QString::number(paid));
            const QString accumulated = fees::accumulatedText(own, fees::earlierArrears(*m_db, kGrade, c, n));
            data::appendRows(*m_db, "JFTab",
                             {{{"J_Nj", kGrade}, {"J_Class", c}, {"J_Name", studentName(n)}, {"J_Xh", n}, {"J_Xq", t}, {"J_Bcjf", due.value(due.size() - 1)},
                               {"J_Bcqf", own}, {"J_Ljqf", accumulated}, {"J_Datetime", QDate(2024, 9, 1)}, {"J_Czy", operatorName()}}});
            w.rowid = m_db->lastInsertRowid();
            w.order = landingOrder.fetch_add(1);
        });
        m_payments.push_back({c, n, w.rowid});
        return true;
    }

    // A payment's arrears changed: its row and every later row of the
    // student get their accumulated arrears afresh, as one unit.
    bool modifyPayment(Write &w)
    {
        if (m_payments.empty())
            return addPayment(w);
        // The operator corrects one of the payments entered lately.
        const int recent = int(std::min<size_t>(m_payments.size(), 10));
        const auto [c, n, rowid] = m_payments[m_payments.size() - size_t(pick(1, recent))];
        const data::Query key = paymentKey(c, n);
        const QString own = QString::number(pick(0, 900));
        w = {.kind = Kind::PaymentModify, .key = keyText(key), .mark = own, .rowid = rowid};
        data::withKeyLock(*m_db, key, [&] {
            data::RecordSet rows = data::openRows(*m_db, key);
            QStringList earlier;
            bool after = false;
            for (int r = 0; r < rows.size(); ++r) {
                QString arrears = rows.text(r, "J_Bcqf");
                if (rows.rowid(r) == rowid) {
                    arrears = own;
                    after = true;
                }
                if (after)
                    rows.update(r, {{"J_Bcqf", arrears}, {"J_Ljqf", fees::accumulatedText(arrears, earlier)}});
                earlier << arrears;
            }
            w.order = landingOrder.fetch_add(1);
        });
        return true;
    }

    void replaceStandard(Write &w)
    {
        const QString c = klass(), t = term();
        const data::Query key = standardKey(c, t);
        w = {.kind = Kind::StandardReplace, .key = keyText(key), .mark = mark()};
        const auto standard = fees::standardRows(kGrade, c, t, kFeeTypes, {w.mark, QString::number(pick(500, 900)), QString::number(pick(50, 300))});
        data::withKeyLock(*m_db, key, [&] {
            w.order = landingOrder.fetch_add(1);
            data::replaceRows(*m_db, key, standard.rows);
        });
    }

    std::vector<QVariantMap> sheet(const QString &c, const QString &n, const QString &t, const QString &mark)
    {
        const QStringList scores = mark.split(QLatin1Char(',')) + QStringList{QString::number(pick(40, 100))};
        const grades::SheetRows made = grades::sheetRows({kGrade, c, studentName(n), n}, t, kCourses, scores);
        if (!made.refusal.isEmpty())
            throw data::DbError(made.refusal, QStringLiteral("the simulator made a sheet the rules refuse"));
        return made.rows;
    }

    // As "学生成绩修改": only a sheet that is there is loaded and replaced.
    bool replaceSheet(Write &w)
    {
        const QString c = klass(), t = term(), n = number(c);
        const data::Query key = sheetKey(c, n, t);
        w = {.kind = Kind::SheetReplace, .key = keyText(key), .mark = sheetMark(pick(0, 100000))};
        const auto rows = sheet(c, n, t, w.mark);
        bool there = false;
        data::withKeyLock(*m_db, key, [&] {
            there = data::countRows(*m_db, key) > 0;
            if (!there)
                return;
            w.order = landingOrder.fetch_add(1);
            data::replaceRows(*m_db, key, rows);
        });
        if (!there)
            w.key.clear(); // nothing to modify: not a write
        return there;
    }

    bool addSheet(Write &w, QString &refusal)
    {
        const QString c = klass(), t = term(), n = number(c);
        const data::Query key = sheetKey(c, n, t);
        w = {.kind = Kind::SheetAdd, .key = keyText(key), .mark = sheetMark(100001 + uniqueMark.fetch_add(1))};
        const auto rows = sheet(c, n, t, w.mark);
        bool added = false;
        data::withKeyLock(*m_db, key, [&] {
            w.order = landingOrder.fetch_add(1);
            added = data::appendRowsIfAbsent(*m_db, key, rows);
        });
        if (!added)
            refusal = QStringLiteral("sheet already entered");
        return added;
    }

    bool addFeeSettings(Write &w, QString &refusal)
    {
        const QString c = klass(), t = term();
        const data::Query key = feeSettingsKey(c, t);
        w = {.kind = Kind::FeeSettings, .key = keyText(key), .mark = QStringLiteral("费") + mark()};
        const std::vector<QVariantMap> rows{{{"F_Nj", kGrade}, {"F_Class", c}, {"F_Xq", t}, {"F_Fy", w.mark}},
                                            {{"F_Nj", kGrade}, {"F_Class", c}, {"F_Xq", t}, {"F_Fy", w.mark + "乙"}}};
        const bool fits = data::appendRowsUpTo(*m_db, key, rows, fees::kFeeBoxes) + qint64(rows.size()) <= fees::kFeeBoxes;
        if (!fits)
            refusal = QStringLiteral("more fee types than boxes");
        return fits;
    }

    bool addUser(Write &w, QString &refusal)
    {
        const QString name = QStringLiteral("操作员%1").arg(pick(1, kUserNames));
        w = {.kind = Kind::UserAdd, .key = name, .mark = name};
        const bool added = data::UserStore(*m_db).addIfNew(name, QStringLiteral("pw"), {});
        if (!added)
            refusal = QStringLiteral("user name taken");
        return added;
    }

    QString operatorName() const { return QStringLiteral("窗口%1").arg(m_number); }

    struct Payment {
        QString klass, number;
        qint64 rowid;
    };

    int m_number;
    std::mt19937 m_random;
    std::unique_ptr<data::Database> m_db;
    std::vector<Payment> m_payments;
};

// Starting point: every class and term with a standard, half the sheets entered.
void fillSchool(data::Database &db)
{
    std::vector<QVariantMap> classes, students;
    for (int c = 0; c < kClasses.size(); ++c) {
        classes.push_back({{"D_Nj", kGrade}, {"D_Bj", kClasses[c]}});
        for (int s = 0; s < kStudentsPerClass; ++s)
            students.push_back({{"D_Nj", kGrade}, {"D_Class", kClasses[c]}, {"D_Xh", studentNumber(c, s)}, {"D_Name", studentName(studentNumber(c, s))}});
        for (const QString &t : kTerms) {
            data::replaceRows(db, standardKey(kClasses[c], t), fees::standardRows(kGrade, kClasses[c], t, kFeeTypes, {"3000", "800", "200"}).rows);
            for (int s = 0; s < kStudentsPerClass; s += 2)
                data::appendRows(db, "CJTab",
                                 grades::sheetRows({kGrade, kClasses[c], studentName(studentNumber(c, s)), studentNumber(c, s)}, t, kCourses, {"0", "60", "70"}).rows);
        }
    }
    data::appendRows(db, "ClassTab", classes);
    data::appendRows(db, "DanganTab", students);
}

struct RunFigures {
    double seconds = 0;
    Latencies saves;
    std::map<QString, Latencies> savesByKind;
    std::map<QString, int> refusals;
    int reads = 0;
    std::vector<Write> writes;
};

RunFigures runDesks(int desks, double seconds, int firstDesk)
{
    std::vector<std::unique_ptr<Desk>> all;
    for (int i = 0; i < desks; ++i)
        all.push_back(std::make_unique<Desk>(firstDesk + i, unsigned(firstDesk + i) * 7919u + 17u));
    std::vector<std::unique_ptr<QThread>> threads;
    QElapsedTimer t;
    t.start();
    for (auto &desk : all) {
        threads.emplace_back(QThread::create([&desk, seconds] { desk->run(seconds); }));
        threads.back()->start();
    }
    for (auto &thread : threads)
        thread->wait();
    RunFigures out;
    out.seconds = t.nsecsElapsed() / 1e9;
    for (auto &desk : all) {
        out.saves.add(desk->log.saves);
        for (const auto &[kind, latencies] : desk->log.savesByKind)
            out.savesByKind[kind].add(latencies);
        for (const auto &[kind, n] : desk->log.refusals)
            out.refusals[kind] += n;
        out.reads += desk->log.reads;
        out.writes.insert(out.writes.end(), desk->log.writes.begin(), desk->log.writes.end());
    }
    return out;
}

void report(const char *title, const RunFigures &f)
{
    std::printf("%s: %zu saves and %d reads in %.1f s (%.1f saves/s); save p50 %.1f ms, p95 %.1f ms, p99 %.1f ms\n", title, f.saves.ms.size(),
                f.reads, f.seconds, double(f.saves.ms.size()) / f.seconds, f.saves.percentile(0.50), f.saves.percentile(0.95),
                f.saves.percentile(0.99));
    for (const auto &[kind, l] : f.savesByKind)
        std::printf("  %-17s %5zu saves, p50 %.1f ms, p95 %.1f ms\n", kind.toUtf8().constData(), l.ms.size(), l.percentile(0.50), l.percentile(0.95));
    for (const auto &[kind, n] : f.refusals)
        std::printf("  refused %d: %s\n", n, kind.toUtf8().constData());
}

// Checks the school against every desk's log; prints each violation found.
int violations(data::Database &db, const std::vector<Write> &writes)
{
    int found = 0;
    const auto violation = [&](const QString &what) {
        ++found;
        if (found <= 20)
            std::printf("  violation: %s\n", what.toUtf8().constData());
    };
    // The last acknowledged write of each record, by landing order.
    std::map<QString, const Write *> last;
    for (const Write &w : writes)
        if (w.acknowledged && (w.kind == Kind::StandardReplace || w.kind == Kind::SheetReplace || w.kind == Kind::SheetAdd)) {
            const Write *&l = last[w.key];
            if (!l || l->order < w.order)
                l = &w;
        }

    for (const QString &c : kClasses)
        for (const QString &t : kTerms) {
            const data::Query key = standardKey(c, t);
            const QStringList types = data::columnValues(db, key, "X_Fylx"), amounts = data::columnValues(db, key, "X_Xf");
            const auto expected = fees::standardRows(kGrade, c, t, kFeeTypes, amounts.mid(0, kFeeTypes.size()));
            QStringList wanted;
            for (const auto &row : expected.rows)
                wanted << row.value("X_Xf").toString();
            if (types != kFeeTypes + QStringList{fees::kTotalName} || amounts != wanted)
                violation(QStringLiteral("standard %1: %2 / %3").arg(keyText(key), types.join(','), amounts.join(',')));
            const auto l = last.find(keyText(key));
            if (l != last.end() && amounts.value(0) != l->second->mark)
                violation(QStringLiteral("standard %1 lost its last acknowledged replace (%2)").arg(keyText(key), l->second->mark));
        }

    // Sheets: each one whole, once, holding its last acknowledged write.
    const QStringList sheetCourses = kCourses + QStringList{grades::kTotalName, grades::kAverageName};
    QSet<QString> marks;
    for (int c = 0; c < kClasses.size(); ++c)
        for (int s = 0; s < kStudentsPerClass; ++s)
            for (const QString &t : kTerms) {
                const data::Query key = sheetKey(kClasses[c], studentNumber(c, s), t);
                const QStringList courses = data::columnValues(db, key, "C_Kcmc"), scores = data::columnValues(db, key, "C_Fs");
                marks.insert(sheetMarkOf(scores));
                const auto l = last.find(keyText(key));
                if (courses.isEmpty()) {
                    if (l != last.end())
                        violation(QStringLiteral("sheet %1 acknowledged but missing").arg(keyText(key)));
                    continue;
                }
                std::vector<int> values;
                for (int i = 0; i < kCourses.size(); ++i)
                    values.push_back(scores.value(i).toInt());
                if (courses != sheetCourses || scores.value(3) != QString::number(grades::totalOf(values))
                    || scores.value(4) != QString::number(grades::averageOf(values)))
                    violation(QStringLiteral("sheet %1: %2 / %3").arg(keyText(key), courses.join(','), scores.join(',')));
                if (l != last.end() && sheetMarkOf(scores) != l->second->mark)
                    violation(QStringLiteral("sheet %1 lost its last acknowledged write (%2)").arg(keyText(key), l->second->mark));
            }

    // Payments: every acknowledged one there, its last change kept, the accumulation consistent.
    std::map<qint64, QString> arrearsOf; // row id → the arrears its last acknowledged write gave it
    std::map<qint64, qint64> orderOf;
    QSet<qint64> rowids;
    for (const Write &w : writes)
        if (w.acknowledged && (w.kind == Kind::PaymentAdd || w.kind == Kind::PaymentModify) && w.order >= orderOf[w.rowid]) {
            orderOf[w.rowid] = w.order;
            if (w.kind == Kind::PaymentModify)
                arrearsOf[w.rowid] = w.mark;
        }
    for (int c = 0; c < kClasses.size(); ++c)
        for (int s = 0; s < kStudentsPerClass; ++s) {
            const data::Query key = paymentKey(kClasses[c], studentNumber(c, s));
            const data::RecordSet rows = data::openRows(db, key);
            QStringList earlier;
            for (int r = 0; r < rows.size(); ++r) {
                const QString own = rows.text(r, "J_Bcqf");
                rowids.insert(rows.rowid(r));
                if (rows.text(r, "J_Ljqf") != fees::accumulatedText(own, earlier))
                    violation(QStringLiteral("payment %1 of %2: accumulated %3 after %4").arg(rows.rowid(r)).arg(keyText(key), rows.text(r, "J_Ljqf"), earlier.join('+') + "+" + own));
                const auto changed = arrearsOf.find(rows.rowid(r));
                if (changed != arrearsOf.end() && changed->second != own)
                    violation(QStringLiteral("payment %1 lost its last change (%2, holds %3)").arg(rows.rowid(r)).arg(changed->second, own));
                earlier << own;
            }
        }

    const QStringList feeTypes = data::columnValues(db, {.table = "FYTab"}, "F_Fy");
    const QStringList users = data::UserStore(db).names();
    for (const Write &w : writes) {
        switch (w.kind) {
        case Kind::PaymentAdd:
            if (w.acknowledged && !rowids.contains(w.rowid))
                violation(QStringLiteral("acknowledged payment %1 missing").arg(w.rowid));
            break;
        case Kind::SheetAdd:
            if (!w.acknowledged && marks.contains(w.mark))
                violation(QStringLiteral("refused sheet %1 (%2) stored").arg(w.key, w.mark));
            break;
        case Kind::StandardReplace:
        case Kind::SheetReplace:
        case Kind::PaymentModify:
            break; // checked above: a later write may replace them
        case Kind::FeeSettings:
            if (w.acknowledged != feeTypes.contains(w.mark) || w.acknowledged != feeTypes.contains(w.mark + "乙"))
                violation(QStringLiteral("fee settings %1 (%2) %3").arg(w.key, w.mark, w.acknowledged ? "acknowledged but missing" : "refused but stored"));
            break;
        case Kind::UserAdd:
            if (w.acknowledged && !users.contains(w.mark))
                violation(QStringLiteral("acknowledged user %1 missing").arg(w.mark));
            break;
        }
    }
    for (const QString &c : kClasses)
        for (const QString &t : kTerms)
            if (data::countRows(db, feeSettingsKey(c, t)) > fees::kFeeBoxes)
                violation(QStringLiteral("fee settings %1/%2 over %3").arg(c, t).arg(fees::kFeeBoxes));
    for (const QString &name : users)
        if (users.count(name) > 1)
            violation(QStringLiteral("user %1 twice").arg(name));
    return found;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int desks = argc > 1 ? std::max(1, QByteArray(argv[1]).toInt()) : 16;
    const double seconds = argc > 2 ? std::max(1.0, QByteArray(argv[2]).toDouble()) : 60.0;
    if (!bench::haveServer()) {
        std::fprintf(stderr, "bench_desks needs a server: set TUVARIN_BENCH_SERVER (and TUVARIN_BENCH_SERVER_PASSWORD)\n");
        return 2;
    }
    int found = 0;
    double alone = 0, together = 0;
    try {
        auto db = bench::createSchool();
        fillSchool(*db);
        const RunFigures one = runDesks(1, std::min(seconds, 20.0), 0);
        report("1 desk", one);
        const RunFigures many = runDesks(desks, seconds, 1);
        report(QStringLiteral("%1 desks").arg(desks).toUtf8().constData(), many);
        std::vector<Write> writes = one.writes;
        writes.insert(writes.end(), many.writes.begin(), many.writes.end());
        found = violations(*db, writes);
        alone = one.saves.percentile(0.95);
        together = many.saves.percentile(0.95);
        db.reset();
        bench::dropSchool();
    } catch (const data::DbError &e) {
        std::fprintf(stderr, "%s (%s)\n", e.userMessage().toUtf8().constData(), e.reason().toUtf8().constData());
        return 1;
    }
    std::printf("invariants %d\n", found);
    std::printf("ratio desks-p95-%d-vs-1 %.2f\n", desks, alone > 0 ? together / alone : 0.0);
    if (const auto transfer = bench::transferServerVsCopy())
        std::printf("ratio transfer-server-vs-copy %.2f\n", *transfer);
    return found == 0 ? 0 : 1;
}
