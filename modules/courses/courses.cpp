// 课程设置: the courses of a class in a term, added, queried and modified,
// and the course report every "打 印" of the course screens writes.
#include "modules/courses/coursescreens.h"

namespace modules {

using namespace ui;

namespace {

// The table of the entry and query screens; the query screen's grade and class lists also read
// from it.
const QString kTable = QStringLiteral("BaseKCTab");

// The condition fields of the query screen: the value box and five boxes
// whose captions never change.
const QString kValue = QStringLiteral("Edit1");
// These control names also serve as the field side of each Condition in queryKinds. kGrade is also
// the control whose change refills the class list.
const QString kGrade = QStringLiteral("ComboBox2");
const QString kClass = QStringLiteral("ComboBox3");
const QString kTerm = QStringLiteral("ComboBox4");
const QString kCourseNature = QStringLiteral("ComboBox5");
const QString kExamNature = QStringLiteral("ComboBox6");

// Shared by the entry screen's ComboBox4 and the query screen's ComboBox5.
const QStringList kCourseNatures{QStringLiteral("选修"), QStringLiteral("必修")};
// Shared by the entry screen's ComboBox5 and the query screen's ComboBox6.
const QStringList kExamNatures{QStringLiteral("考试"), QStringLiteral("考查")};

// A query kind: the value box's caption when the kind reads it, and its
// conditions in statement order.
ConditionKind queryKind(const QString &text, const QString &valueCaption, std::vector<Condition> conditions)
{
    // The conditions are moved in and keep the order the caller gave.
    ConditionKind kind{.text = text, .conditions = std::move(conditions)};
    // An empty caption means the kind does not read the value box, so no caption is set. For
    // example, "按年级查询" passes {} and leaves captions empty, while "按教材查询" passes "教材：" and sets
    // Label1 to it.
    if (!valueCaption.isEmpty())
        kind.captions = {{QStringLiteral("Label1"), valueCaption}};
    return kind;
}

// Builds the 23 kinds: nine on a single column and fourteen that add a grade, or a grade and a
// class. Every class condition except the one in "按班级查询" follows its grade condition.
std::vector<ConditionKind> queryKinds()
{
    const QString book = "教材：", hours = "课时：", name = "课程名称：", teacher = "任课教师：";
    // Each of these pairs a column with its combo, for example g = {"B_Nj", "ComboBox2"}.
    const Condition g{"B_Nj", kGrade}, c{"B_Class", kClass}, t{"B_Xq", kTerm}, n{"B_Kcxz", kCourseNature},
        e{"B_Ksxz", kExamNature};
    // Builds a condition on the value box; for example, v("B_Jc") gives {"B_Jc", "Edit1"}.
    auto v = [](const char *column) { return Condition{QString::fromUtf8(column), kValue}; };
    // Kinds that read the value box pass the caption naming what to type. Combo-only kinds pass an
    // empty caption.
    return {
        queryKind("按年级查询", {}, {g}),
        queryKind("按班级查询", {}, {c, g}), // the only kind that tests the class first
        queryKind("按学期查询", {}, {t}),
        queryKind("按教材查询", book, {v("B_Jc")}),
        queryKind("按课时查询", hours, {v("B_Ks")}), // class hours compare as text
        queryKind("按课程名称查询", name, {v("B_Kcmc")}),
        queryKind("按任课教师查询", teacher, {v("B_Techer")}),
        queryKind("按课程性质查询", {}, {n}),
        queryKind("按考试性质查询", {}, {e}),
        queryKind("按学期、年级查询", {}, {t, g}),
        queryKind("按学期、班级查询", {}, {t, g, c}),
        queryKind("按教材、年级查询", book, {v("B_Jc"), g}),
        queryKind("按教材、班级查询", book, {v("B_Jc"), g, c}),
        queryKind("按课时、年级查询", hours, {v("B_Ks"), g}),
        queryKind("按课时、班级查询", hours, {v("B_Ks"), g, c}),
        queryKind("按课程名称、年级查询", name, {v("B_Kcmc"), g}),
        queryKind("按课程名称、班级查询", name, {v("B_Kcmc"), g, c}),
        queryKind("按任课教师、年级查询", teacher, {v("B_Techer"), g}),
        queryKind("按任课教师、班级查询", teacher, {v("B_Techer"), g, c}),
        queryKind("按课程性质、年级查询", {}, {n, g}),
        queryKind("按课程性质、班级查询", {}, {n, g, c}),
        queryKind("按考试性质、年级查询", {}, {e, g}),
        queryKind("按考试性质、班级查询", {}, {e, g, c}),
    };
}

} // namespace

const std::vector<GridColumn> &courseColumns()
{
    // Ten columns, given by field only. They are used by both course browse trees, the entry grid,
    // the modify grid, and a retitled copy in the query grid.
    static const std::vector<GridColumn> columns{{"B_Nj"}, {"B_Class"}, {"B_Xq"}, {"B_Kcmc"}, {"B_Jc"},
                                                 {"B_Techer"}, {"B_Ks"}, {"B_Js"}, {"B_Kcxz"}, {"B_Ksxz"}};
    return columns;
}

const report::ReportLayout &courseReport()
{
    // In this report B_Js is captioned 上课地点.
    static const report::ReportLayout layout{
        .appCaption = "课程报表打印",
        .title = "课程报表",
        .columns = {{"年级", "B_Nj"}, {"班级", "B_Class"}, {"学期", "B_Xq"}, {"课程名称", "B_Kcmc"}, {"教材", "B_Jc"},
                    {"任课教师", "B_Techer"}, {"课时", "B_Ks"}, {"上课地点", "B_Js"}, {"课程性质", "B_Kcxz"},
                    {"考试性质", "B_Ksxz"}},
    };
    return layout;
}

// Ten inputs on rows 0 to 3. The class combo uses classCascade over ClassTab's D_Bj, keyed by
// ComboBox1. Course nature and exam nature are fixed two-item lists. No count or total label is
// set.
const EntryDef &courseEntryScreen()
{
    // Grades and classes come from the class register; the screen shows no count.
    static const EntryDef def{
        .className = "TJbkcszFrm",
        .caption = "基本课程设置",
        .table = kTable,
        .clientSize = {640, 440},
        .inputs = {
            {.control = "ComboBox1", .caption = "年级：", .column = "B_Nj", .kind = InputKind::Combo,
             .source = gradeList("ClassTab", "D_Nj"), .row = 0},
            {.control = "ComboBox2", .caption = "班级：", .column = "B_Class", .kind = InputKind::Combo,
             .source = classCascade("ClassTab", "D_Bj", "D_Nj", "ComboBox1"), .row = 0},
            {.control = "ComboBox3", .caption = "学期：", .column = "B_Xq", .kind = InputKind::Term, .row = 0},
            {.control = "Edit1", .caption = "课程名称：", .column = "B_Kcmc", .row = 1},
            {.control = "Edit2", .caption = "教材：", .column = "B_Jc", .row = 1},
            {.control = "Edit3", .caption = "任课教师：", .column = "B_Techer", .row = 1},
            {.control = "Edit4", .caption = "课时：", .column = "B_Ks", .row = 2},
            {.control = "Edit5", .caption = "上课地点：", .column = "B_Js", .row = 2, .span = 2},
            {.control = "ComboBox4", .caption = "课程性质：", .column = "B_Kcxz", .kind = InputKind::Combo,
             .items = kCourseNatures, .row = 3},
            {.control = "ComboBox5", .caption = "考试性质：", .column = "B_Ksxz", .kind = InputKind::Combo,
             .items = kExamNatures, .row = 3},
        },
        .grid = {.columns = courseColumns(), .editable = false},
        .successText = "班级课程增加成功！",
        .deleteQuestion = "您真的要删除这条课程信息吗？",
        .report = courseReport(),
    };
    return def;
}

const ConditionDef &courseQueryScreen()
{
    // The lambda runs once, when the static is first initialized, so the grid can be edited before
    // the const definition is built.
    static const ConditionDef def = [] {
        // A copy, so the static behind courseColumns stays unchanged for the other screens.
        std::vector<GridColumn> grid = courseColumns();
        // Only the B_Js column is retitled; if that column were missing, nothing would change.
        for (GridColumn &c : grid)
            if (c.field == QStringLiteral("B_Js"))
                c.caption = QStringLiteral("教室"); // the query grid's own title for the place
        // The grade and class lists read BaseKCTab, unlike the entry screen, which reads ClassTab.
        // The modify form has ten fields at three per row (3, 3, 3, 1) and uses the unedited
        // courseColumns.
        return ConditionDef{
            .className = "TKccxFrm",
            .caption = "课程查询",
            .table = kTable,
            .clientSize = {680, 420},
            .fields = {
                {.control = kValue, .label = "Label1"},
                {.control = kGrade, .label = "Label2", .caption = "年级：", .kind = InputKind::Combo,
                 .source = gradeList(kTable, "B_Nj")},
                {.control = kClass, .label = "Label3", .caption = "班级：", .kind = InputKind::Combo,
                 .source = classCascade(kTable, "B_Class", "B_Nj", kGrade)},
                {.control = kTerm, .label = "Label4", .caption = "学期：", .kind = InputKind::Term},
                {.control = kCourseNature, .label = "Label5", .caption = "课程性质：", .kind = InputKind::Combo,
                 .items = kCourseNatures},
                {.control = kExamNature, .label = "Label6", .caption = "考试性质：", .kind = InputKind::Combo,
                 .items = kExamNatures},
            },
            .kinds = queryKinds(),
            .grid = {.columns = grid, .editable = false},
            .modify = {
                .className = "TKcxgFrm",
                .caption = "课程修改",
                .clientSize = {640, 420},
                .fields = {
                    {.control = "DBEdit1", .column = "B_Nj", .caption = "年级："},
                    {.control = "DBEdit2", .column = "B_Class", .caption = "班级："},
                    {.control = "DBEdit3", .column = "B_Xq", .caption = "学期："},
                    {.control = "DBEdit4", .column = "B_Kcmc", .caption = "课程名称："},
                    {.control = "DBEdit5", .column = "B_Jc", .caption = "教材："},
                    {.control = "DBEdit6", .column = "B_Techer", .caption = "任课教师："},
                    {.control = "DBEdit7", .column = "B_Ks", .caption = "课时："},
                    {.control = "DBEdit8", .column = "B_Js", .caption = "上课地点："},
                    {.control = "DBEdit9", .column = "B_Kcxz", .caption = "课程性质："},
                    {.control = "DBEdit10", .column = "B_Ksxz", .caption = "考试性质："},
                },
                .grid = {.columns = courseColumns(), .editable = false},
                .question = "您真的要修改课程信息吗？",
                .successText = "课程信息修改成功!",
                .fieldsPerRow = 3,
            },
            .report = courseReport(),
        };
    }();
    // Every call returns this one static.
    return def;
}

} // namespace modules
