// The term grids of the grade screens and the browse and query screens that
// show them.
#include "modules/grades/gradescreens.h"

#include "modules/grades/graderules.h"
#include "screens/conditionkinds.h"

namespace modules {

using namespace ui;
using namespace ui::kinds;

// One row per grade, class, name, number and term. There is one column per C_Kcmc course, holding
// C_Fs, with the total and average names placed last.
const PivotDef &sheetGrid()
{
    static const PivotDef def{
        .keyColumns = {"C_Nj", "C_Class", "C_Name", "C_Xh", "C_Xq"},
        .keyCaptions = {"年级", "班级", "姓名", "学号", "学期"},
        .nameColumn = "C_Kcmc",
        .valueColumn = "C_Fs",
        .lastNames = {grades::kTotalName, grades::kAverageName},
        .reportCaption = "学生成绩报表打印",
        .reportTitle = "学生成绩报表",
    };
    return def;
}

const PivotDef &classSheetGrid()
{
    // A copy of sheetGrid, built once, whose rows are keyed only by 学号 and 姓名. Grade, class and
    // term are therefore not key columns in this grid.
    static const PivotDef def = [] {
        PivotDef d = sheetGrid();
        d.keyColumns = {"C_Xh", "C_Name"};
        d.keyCaptions = {"学号", "姓名"};
        return d;
    }();
    return def;
}

const BrowseDef &gradeBrowseScreen()
{
    // Grade → class → term of the grade records; a class node shows every
    // term of the class, a term node that term's sheets.
    static const BrowseDef def{
        .className = "TCjllFrm",
        .caption = "学生成绩浏览",
        .table = "CJTab",
        .clientSize = {760, 420},
        .levels = {"C_Nj", "C_Class", "C_Xq"},
        .firstListedLevel = 1,
        .pivot = sheetGrid(),
    };
    return def;
}

namespace {

// The course box, used both as a query field's control and as the source of the course condition
// in scoreKind.
const QString kCourse = QStringLiteral("ComboBox5");

// A score kind: the value box's text equals the score of the 总分 row, the
// 平均分 row or the course chosen in the course box; further boxes narrow it.
ConditionKind scoreKind(const char *text, const QString &course, std::initializer_list<Condition> further = {})
{
    // For example, scoreKind("按总分查询", total) gets the caption 总分：, C_Fs matched to the value box
    // and C_Kcmc fixed to grades::kTotalName. An empty course keeps the caption 成绩： and takes
    // C_Kcmc from kCourse instead. The further conditions follow these two.
    ConditionKind kind{.text = QString::fromUtf8(text)};
    QString caption = QStringLiteral("成绩：");
    if (course == grades::kTotalName)
        caption = QStringLiteral("总分：");
    else if (course == grades::kAverageName)
        caption = QStringLiteral("平均分：");
    kind.captions = {{QStringLiteral("Label1"), caption}};
    kind.conditions.push_back({"C_Fs", kValue});
    if (course.isEmpty())
        kind.conditions.push_back({"C_Kcmc", kCourse});
    else
        kind.conditions.push_back({.column = "C_Kcmc", .match = Match::Fixed, .value = course});
    kind.conditions.insert(kind.conditions.end(), further);
    return kind;
}

} // namespace

const ConditionDef &gradeQueryScreen()
{
    // The local conditions are copied into the static def only on the first call. Sixteen kinds:
    // three without a score, three score kinds, two term kinds and eight narrowed total or average
    // kinds.
    const Condition grade{"C_Nj", kGrade}, klass{"C_Class", kClass}, term{"C_Xq", kTerm};
    const QString &total = grades::kTotalName, &average = grades::kAverageName;
    static const ConditionDef def{
        .className = "TCjcxFrm",
        .caption = "学生成绩查询",
        .table = "CJTab",
        .clientSize = {760, 460},
        .role = queryRole(QStringLiteral("查询类型：")),
        .fields = [] {
            std::vector<ConditionField> fields{
                {.control = kValue, .label = "Label1"},
                {.control = kGrade, .label = "Label2", .caption = "年级：", .kind = InputKind::Combo, .source = gradeList("CJTab", "C_Nj")},
                {.control = kClass, .label = "Label3", .caption = "班级：", .kind = InputKind::Combo,
                 .source = classCascade("CJTab", "C_Class", "C_Nj", kGrade)},
                {.control = kTerm, .label = "Label4", .caption = "学期：", .kind = InputKind::Term},
                {.control = kCourse, .label = "Label5", .caption = "课程名称：", .kind = InputKind::Combo,
                 .source = {.table = "BaseKCTab", .column = "B_Kcmc", .ordered = true}},
            };
            return fields;
        }(),
        .kinds = {
            {.text = "按年级查询", .conditions = {grade}},
            {.text = "按班级查询", .conditions = {grade, klass}},
            {.text = "按学期查询", .conditions = {term}},
            scoreKind("按总分查询", total),
            scoreKind("按平均分查询", average),
            scoreKind("按各课成绩查询", {}),
            {.text = "按学期、年级查询", .conditions = {term, grade}},
            {.text = "按学期、班级查询", .conditions = {term, grade, klass}},
            scoreKind("按总分、年级查询", total, {grade}),
            scoreKind("按总分、班级查询", total, {grade, klass}),
            scoreKind("按总分、学期查询", total, {term}),
            scoreKind("按总分、学期、班级查询", total, {term, grade, klass}),
            scoreKind("按平均分、年级查询", average, {grade}),
            scoreKind("按平均分、班级查询", average, {grade, klass}),
            scoreKind("按平均分、学期查询", average, {term}),
            scoreKind("按平均分、学期、班级查询", average, {term, grade, klass}),
        },
        .pivot = [] {
            // The query grid is sheetGrid with TCjxgFrm added as its modify screen. The browse
            // grid has no modify screen.
            PivotDef d = sheetGrid();
            d.modifyScreen = "TCjxgFrm";
            return d;
        }(),
    };
    return def;
}

} // namespace modules
