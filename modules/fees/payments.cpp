// 学生交费: adding, browsing, querying and modifying the payments of JFTab,
// and the payment report every "打 印" of them writes. The add screen takes
// the fee due from the standard's "合计" row and keeps the arrears boxes
// computed by the fee rules whenever the due or paid amount changes.
#include "modules/fees/feescreens.h"

#include "modules/fees/feerules.h"
#include "screens/conditionkinds.h"

namespace modules {

using namespace ui;
using namespace ui::kinds;

namespace {

// 年级, 班级, 名字, 学号, 学期, 本次交费, 本次欠费, 累计欠费, 日期, 操作员: the add and modify grids.
const std::vector<GridColumn> kPaymentGrid{{"J_Nj", "年级"},       {"J_Class", "班级"},    {"J_Name", "名字"},
                                           {"J_Xh", "学号"},       {"J_Xq", "学期"},       {"J_Bcjf", "本次交费"},
                                           {"J_Bcqf", "本次欠费"}, {"J_Ljqf", "累计欠费"}, {"J_Datetime", "日期"},
                                           {"J_Czy", "操作员"}};

// The browse and query grids call the student 姓名; the browse grid's date reads "日期：".
std::vector<GridColumn> listGrid(const QString &dateCaption)
{
    // Works on a copy and renames by index: index 2 is J_Name and index 8 is J_Datetime.
    // Reordering kPaymentGrid would therefore retitle the wrong columns. For example,
    // listGrid("日期：") gives J_Name the caption 姓名 and J_Datetime the caption 日期：, and leaves the
    // other eight captions as they are.
    std::vector<GridColumn> columns = kPaymentGrid;
    columns[2].caption = "姓名";
    columns[8].caption = dateCaption;
    return columns;
}

// Edit4 to Edit8 are every amount box on the add screen. All of them start disabled, and the due
// look-up names this list as the boxes it enables.
const QStringList kAmountBoxes{"Edit4", "Edit5", "Edit6", "Edit7", "Edit8"};

// The amount boxes sit in the groups "交费情况" (due, paid, this payment's arrears) and "以上欠费".
InputDef amountBox(const char *control, const char *caption, const char *column, int row)
{
    // Row 3 puts a box in 交费情况 and any other row in 以上欠费. For example, amountBox("Edit7", "以上欠费：",
    // "", 4) lands in 以上欠费. Every box starts as "0.00", disabled, numeric and with the unit 元. An
    // empty column means the box is not stored.
    return InputDef{.control = control, .caption = caption, .column = column, .row = row,
                    .group = row == 3 ? "交费情况" : "以上欠费", .startText = "0.00", .startsDisabled = true, .unit = "元",
                    .number = true};
}

// The modify screen shows the paid amount the row implies and stores a
// correction through the fee rules.
RowStore paymentStore()
{
    // Fills the two boxes that have no column. DBEdit9 gets fees::paidOf applied to the stored due
    // (J_Bcjf) and this payment's arrears (J_Bcqf). DBEdit11 gets the stored J_Bcqf unchanged.
    return {.unboundTexts = [](const RowStore::Texts &stored) -> RowStore::Texts {
                return {{"DBEdit9", fees::paidOf(stored.value("J_Bcjf"), stored.value("J_Bcqf"))}, {"DBEdit11", stored.value("J_Bcqf")}};
            },
            .store = [](data::Database &db, qint64 rowid, const RowStore::Texts &stored, const RowStore::Texts &boxes) {
                // The corrected paid amount comes from DBEdit9, which no column backs, so this is
                // the only way an edited paid amount reaches the store.
                fees::PaymentCorrection correction{.paid = boxes.value("DBEdit9")};
                // Only keys starting with J_ are handed on as columns, and J_Bcqf and J_Ljqf are
                // skipped. The read-only arrears boxes are never passed as column values, and the
                // arrears are left to fees::storeCorrectedPayment.
                for (auto it = boxes.begin(); it != boxes.end(); ++it)
                    if (it.key().startsWith("J_") && it.key() != "J_Bcqf" && it.key() != "J_Ljqf")
                        correction.columns.insert(it.key(), it.value());
                // Grade, class and number come from the stored row, not the boxes. The correction
                // therefore follows the student the row held before editing, even if the grade,
                // class or number boxes were changed.
                return fees::storeCorrectedPayment(
                    db, {.rowid = rowid, .grade = stored.value("J_Nj"), .klass = stored.value("J_Class"), .number = stored.value("J_Xh")},
                    correction);
            }};
}

} // namespace

// Built once, on the first call, and shared as the report of the add, query and statistics
// screens. Its ten columns follow the same order as kPaymentGrid.
const report::ReportLayout &paymentReport()
{
    static const report::ReportLayout layout{
        .appCaption = "学生交费报表打印",
        .title = "学生交费报表",
        .columns = {{"年级", "J_Nj"}, {"班级", "J_Class"}, {"姓名", "J_Name"}, {"学号", "J_Xh"}, {"学期", "J_Xq"},
                    {"本次交费", "J_Bcjf"}, {"本次欠费", "J_Bcqf"}, {"累计欠费", "J_Ljqf"}, {"日期", "J_Datetime", true},
                    {"操作员", "J_Czy"}},
    };
    return layout;
}

const EntryDef &paymentEntryScreen()
{
    // Built by a lambda that runs once, because the due, arrears and accumulated boxes need fields
    // set after amountBox returns. Every later call returns the same object.
    static const EntryDef def = [] {
        InputDef due = amountBox("Edit4", "本学期应交费用：", "J_Bcjf", 3);
        // A change in term, grade or class resets the due box, so a due read for one class never
        // stays shown after another class is chosen.
        due.resetOn = {"ComboBox1", "ComboBox2", "ComboBox3"};
        // Runs when a class is chosen. It reads X_Xf from the XueFeiTab row whose term, grade and
        // class match the three boxes and whose X_Fylx is fees::kTotalName, which is the
        // standard's total row. With no such row, missingText is shown. A found row enables all of
        // kAmountBoxes.
        due.lookUp = {.on = "ComboBox3",
                      .table = "XueFeiTab",
                      .column = "X_Xf",
                      .filters = {{"X_Xq", "ComboBox1"}, {"X_Nj", "ComboBox2"}, {"X_Class", "ComboBox3"}},
                      .fixed = {{"X_Fylx", fees::kTotalName}},
                      .missingText = "您还没有为该设置学费！",
                      .enables = kAmountBoxes};
        // Has no column: JFTab keeps only the due and the arrears. The modify screen rebuilds this
        // value with fees::paidOf.
        InputDef paid = amountBox("Edit5", "实际交费：", "", 3);
        InputDef own = amountBox("Edit6", "本次欠费：", "J_Bcqf", 3);
        // The entries of t follow the order of .from: t[0] is the due text and t[1] the paid text.
        // The value is recomputed through fees::arrearsText whenever either box changes.
        own.computed = {.from = {"Edit4", "Edit5"}, .rule = [](const QStringList &t, data::Database &) { return fees::arrearsText(t[0], t[1]); }};
        // Carries this payment's arrears down to the accumulation.
        InputDef carried = amountBox("Edit7", "以上欠费：", "", 4);
        carried.computed = {.from = {"Edit6"}, .rule = [](const QStringList &t, data::Database &) { return t[0]; }};
        carried.number = false;
        InputDef accumulated = amountBox("Edit8", "累计欠费：", "J_Ljqf", 4);
        // The inputs are the carried arrears, grade, class and student number (Edit2).
        // fees::earlierArrears looks up that student's earlier arrears in the database, and
        // fees::accumulatedText combines them with the carried text. Changing the student number
        // or the class therefore recomputes the accumulation.
        accumulated.computed = {.from = {"Edit7", "ComboBox2", "ComboBox3", "Edit2"},
                                .rule = [](const QStringList &t, data::Database &db) {
                                    return fees::accumulatedText(t[0], fees::earlierArrears(db, t[1], t[2], t[3]));
                                }};
        // recordKey names grade, class and student number as the columns that tell whose record a
        // row is. The grid on this screen is editable.
        return EntryDef{
            .className = "TJfzjFrm",
            .caption = "学生交费增加",
            .table = "JFTab",
            .clientSize = {780, 520},
            .inputs = {
                // A term choice empties grade and class: the fee look-up needs the class chosen again.
                {.control = "ComboBox1", .caption = "学期：", .column = "J_Xq", .kind = InputKind::Term, .row = 0},
                {.control = "ComboBox2", .caption = "年级：", .column = "J_Nj", .kind = InputKind::Combo,
                 .source = gradeList("DanganTab", "D_Nj"), .row = 0, .resetOn = {"ComboBox1"}},
                {.control = "ComboBox3", .caption = "班级：", .column = "J_Class", .kind = InputKind::Combo,
                 .source = classCascade("ClassTab", "D_Bj", "D_Nj", "ComboBox2"), .row = 0, .resetOn = {"ComboBox1"}},
                {.control = "Edit1", .caption = "姓名：", .column = "J_Name", .row = 1},
                {.control = "Edit2", .caption = "学号：", .column = "J_Xh", .row = 1},
                {.control = "DateTimePicker1", .caption = "日期：", .column = "J_Datetime", .kind = InputKind::Date, .row = 1},
                {.control = "Edit3", .caption = "操作员：", .column = "J_Czy", .row = 2, .currentUser = true, .readOnly = true},
                due, paid, own, carried, accumulated,
            },
            .grid = {.columns = kPaymentGrid, .editable = true},
            .countLabel = "Label14",
            .countSuffix = "  条信息",
            .totalLabel = "Label13",
            .successText = "学生交费信息增加成功！",
            .deleteQuestion = "您真的要删除这条收费信息吗？",
            .recordKey = {"J_Nj", "J_Class", "J_Xh"},
            .report = paymentReport(),
        };
    }();
    return def;
}

// Levels run grade, class and term over JFTab. The grid here is read-only and captions the date
// "日期：", where the query grid uses "日期".
const BrowseDef &paymentBrowseScreen()
{
    static const BrowseDef def{
        .className = "TJfllFrm",
        .caption = "学生交费浏览",
        .table = "JFTab",
        .clientSize = {760, 400},
        .levels = {"J_Nj", "J_Class", "J_Xq"},
        .grid = {.columns = listGrid("日期："), .editable = false, .infoBackground = true},
        .firstListedLevel = 1,
    };
    return def;
}

const ConditionDef &paymentQueryScreen()
{
    // Twelve kinds. Four search on a single value: name, number, term or operator. Eight narrow
    // each of these by grade, or by grade and class. A row found here opens the modify screen
    // TJfxgFrm, which stores through paymentStore.
    static const ConditionDef def{
        .className = "TJfcxFrm",
        .caption = "学生交费查询",
        .table = "JFTab",
        .clientSize = {700, 360},
        .role = queryRole("查询类型："),
        .fields = standardFields("JFTab", "J_Nj", "J_Class"),
        .kinds = {
            byValue("按姓名查询", "姓名：", "J_Name"),
            byValue("按学号查询", "学号：", "J_Xh"),
            byValue("按学期查询", "学期：", "J_Xq"),
            byValue("按操作员查询", "操作员：", "J_Czy"),
            byValueInGrade("按姓名、年级查询", "姓名：", "J_Name", "J_Nj"),
            byValueInClass("按姓名、班级查询", "姓名：", "J_Name", "J_Nj", "J_Class"),
            byValueInGrade("按学号、年级查询", "学号：", "J_Xh", "J_Nj"),
            byValueInClass("按学号、班级查询", "学号：", "J_Xh", "J_Nj", "J_Class"),
            byValueInGrade("按学期、年级查询", "学期：", "J_Xq", "J_Nj"),
            byValueInClass("按学期、班级查询", "学期：", "J_Xq", "J_Nj", "J_Class"),
            byValueInGrade("按操作员、年级查询", "操作员：", "J_Czy", "J_Nj"),
            byValueInClass("按操作员、班级查询", "操作员：", "J_Czy", "J_Nj", "J_Class"),
        },
        .grid = {.columns = listGrid("日期"), .editable = false},
        .modify = {
            .className = "TJfxgFrm",
            .caption = "学生交费修改",
            .clientSize = {700, 460},
            // The paid and carried boxes belong to no column. Storing computes
            // this payment's arrears as the add screen does and carries the
            // change into the student's later payments (fees::storeCorrectedPayment).
            .fields = {
                {.control = "DBEdit1", .column = "J_Xq", .caption = "学期："},
                {.control = "DBEdit2", .column = "J_Nj", .caption = "年级："},
                {.control = "DBEdit3", .column = "J_Class", .caption = "班级："},
                {.control = "DBEdit4", .column = "J_Name", .caption = "姓名："},
                {.control = "DBEdit5", .column = "J_Xh", .caption = "学号："},
                {.control = "DBEdit6", .column = "J_Datetime", .caption = "日期："},
                {.control = "DBEdit7", .column = "J_Czy", .caption = "操作员："},
                {.control = "DBEdit8", .column = "J_Bcjf", .caption = "本学期应交学费：", .group = "交费情况"},
                {.control = "DBEdit9", .column = "", .caption = "实际交费：", .group = "交费情况"},
                {.control = "DBEdit10", .column = "J_Bcqf", .caption = "本次欠费：", .group = "交费情况", .readOnly = true},
                {.control = "DBEdit11", .column = "", .caption = "以上欠费：", .group = "以上欠费", .readOnly = true},
                {.control = "DBEdit12", .column = "J_Ljqf", .caption = "累计欠费：", .group = "以上欠费", .readOnly = true},
            },
            .grid = {.columns = kPaymentGrid, .editable = true},
            .question = "您真的要修改学生交费资料吗？",
            .successText = "学生交费资料修改成功!",
            .fieldsPerRow = 3,
            .rowStore = paymentStore(),
            .modifyCaption = "修　改",
            .exitCaption = "退　出",
        },
        .report = paymentReport(),
    };
    return def;
}

const ConditionDef &paymentStatistics()
{
    // Arrears are compared by value: "是" above 0, "否" otherwise ("0.00" and "0" alike).
    const Condition arrears{"J_Ljqf", "ComboBox5", Match::PositiveOrNot};
    // Eleven kinds. The three 已交费 kinds carry no condition of their own, only grade, or grade and
    // class, where named. The share chart counts a student whose rows found hold J_Bcqf of 50 and
    // -50 as having no arrears, because the sum is 0 and not above 0.
    static const ConditionDef def{
        .className = "TJftjFrm",
        .caption = "学生交费统计",
        .table = "JFTab",
        .clientSize = {760, 440},
        .role = statisticsRole("没有可统计分析的资料！", "没有可打印的统计结果！"),
        .fields = [] {
            // The fourth argument true is passed only here among the standardFields calls shown.
            // The retitled last field is taken to be the term box.
            std::vector<ConditionField> fields = standardFields("JFTab", "J_Nj", "J_Class", true);
            fields.back().caption = "条件："; // the term box reads "条件：" until a kind sets it
            // ComboBox5 has no data source, only the two fixed items 是 and 否 read by the arrears
            // condition.
            fields.push_back({.control = "ComboBox5", .label = "Label5", .kind = InputKind::Combo, .items = {"是", "否"}});
            return fields;
        }(),
        .kinds = {
            byValue("按年级统计", "年级：", "J_Nj"),
            byValue("按班级统计", "班级：", "J_Class"),
            {.text = "按学期统计", .captions = {{"Label4", "学期："}}, .conditions = {{"J_Xq", kTerm}}},
            {.text = "按已交费统计"},
            {.text = "按欠费与否统计", .conditions = {arrears}},
            {.text = "按学期、年级统计",
             .captions = {{"Label2", "年级："}, {"Label4", "学期："}},
             .conditions = {{"J_Xq", kTerm}, {"J_Nj", kGrade}}},
            {.text = "按学期、班级统计",
             .captions = {{"Label2", "年级："}, {"Label3", "班级："}, {"Label4", "学期："}},
             .conditions = {{"J_Xq", kTerm}, {"J_Nj", kGrade}, {"J_Class", kClass}}},
            {.text = "按已交费、年级统计", .captions = {{"Label2", "年级："}}, .conditions = {{"J_Nj", kGrade}}},
            {.text = "按已交费、班级统计",
             .captions = {{"Label2", "年级："}, {"Label3", "班级："}},
             .conditions = {{"J_Nj", kGrade}, {"J_Class", kClass}}},
            {.text = "按欠费与否、年级统计", .captions = {{"Label2", "年级："}}, .conditions = {arrears, {"J_Nj", kGrade}}},
            {.text = "按欠费与否、班级统计",
             .captions = {{"Label2", "年级："}, {"Label3", "班级："}},
             .conditions = {arrears, {"J_Nj", kGrade}, {"J_Class", kClass}}},
        },
        .grid = {.columns = {{"J_Nj", "年级"}, {"J_Class", "班级"}, {"J_Name", "姓名"}, {"J_Xh", "学号"}, {"J_Xq", "学期"},
                             {"J_Bcjf", "本期交费"}, {"J_Bcqf", "本期欠费"}, {"J_Ljqf", "累计欠费"}, {"J_Datetime", "交费时间"},
                             {"J_Czy", "操作员"}},
                 .editable = true},
        .report = paymentReport(),
        .charts = {
            // What a class still owes: the per-payment arrears of its rows added up.
            {.title = "各班欠费金额", .groupBy = {"J_Nj", "J_Class"}, .categoryCaption = "班级", .valueCaption = "欠费金额（元）",
             .sumColumn = "J_Bcqf", .largestFirst = true},
            // A student owes when the per-payment arrears of the rows found add up to more than 0
            // (with all of a student's rows found: the last accumulated arrears).
            {.title = "各年级欠费学生比例", .shape = charts::Shape::Shares, .groupBy = {"J_Nj"}, .categoryCaption = "年级",
             .valueCaption = "比例（%）", .sumColumn = "J_Bcqf", .unitColumns = {"J_Class", "J_Xh"},
             .markedCaption = "有欠费的学生", .otherCaption = "无欠费的学生"},
        },
    };
    return def;
}

} // namespace modules
