// 学生奖学金: adding, browsing, querying and modifying the scholarships of
// JxjTab, and the scholarship report every "打 印" of them writes.
#include "modules/aid/aidfields.h"
#include "modules/aid/aidscreens.h"

namespace modules {

using namespace ui;
using namespace ui::kinds;
using aid::aidKind;
using aid::kAward;

namespace {

// 年级, 班级, 姓名, 学号, 学期, 奖项, 金额, 备注: every scholarship grid.
const GridDef &scholarshipGrid(bool editable)
{
    // Built once on the first call and shared by both grids. Each pair is a field then its
    // caption, and this order is the order both grids show.
    static const std::vector<GridColumn> columns{{"J_Nj", "年级"}, {"J_Class", "班级"}, {"J_Name", "姓名"}, {"J_Xh", "学号"},
                                                 {"J_Xq", "学期"}, {"J_Jx", "奖项"},    {"J_Je", "金额"},   {"J_Memo", "备注"}};
    // Used by the entry, query and modify screens.
    static const GridDef editableGrid{.columns = columns, .editable = true};
    // Used by the browse screen; it also turns on the info background, which the editable grid
    // leaves unset.
    static const GridDef readOnlyGrid{.columns = columns, .editable = false, .infoBackground = true};
    // Returns a reference to one of the two function-local statics, so each one stays valid for
    // the life of the program.
    return editable ? editableGrid : readOnlyGrid;
}

} // namespace

// Each column pair here is a caption then a field, the reverse of GridColumn's order. The entry
// and query screens both take this layout as their report.
const report::ReportLayout &scholarshipReport()
{
    static const report::ReportLayout layout{
        .appCaption = "学生奖学金报表打印",
        .title = "学生奖学金报表",
        .columns = {{"年级", "J_Nj"}, {"班级", "J_Class"}, {"姓名", "J_Name"}, {"学号", "J_Xh"},
                    {"学期", "J_Xq"}, {"奖项", "J_Jx"},    {"金额", "J_Je"},   {"备注", "J_Memo"}},
    };
    return layout;
}

// Eight inputs on rows 0 to 2. The grade combo lists ClassTab's D_Nj. The class combo uses
// classCascade over ClassTab's D_Bj, keyed by the grade chosen in ComboBox1. The award combo takes
// its fixed items from aid::awardList(). Control numbers do not follow column order: ComboBox4 is
// the term and ComboBox3 is the award.
const EntryDef &scholarshipEntryScreen()
{
    // Grades and classes come from the class register; the amount is kept
    // as typed.
    static const EntryDef def{
        .className = "TJxjzjFrm",
        .caption = "学生奖学金增加",
        .table = "JxjTab",
        .clientSize = {619, 411},
        .inputs = {
            {.control = "ComboBox1", .caption = "年级：", .column = "J_Nj", .kind = InputKind::Combo,
             .source = gradeList("ClassTab", "D_Nj"), .row = 0},
            {.control = "ComboBox2", .caption = "班级：", .column = "J_Class", .kind = InputKind::Combo,
             .source = classCascade("ClassTab", "D_Bj", "D_Nj", "ComboBox1"), .row = 0},
            {.control = "ComboBox4", .caption = "学期：", .column = "J_Xq", .kind = InputKind::Term, .row = 0},
            {.control = "Edit1", .caption = "姓名：", .column = "J_Name", .row = 1},
            {.control = "Edit2", .caption = "学号：", .column = "J_Xh", .row = 1},
            {.control = "ComboBox3", .caption = "奖项：", .column = "J_Jx", .kind = InputKind::Combo, .items = aid::awardList(),
             .row = 1},
            {.control = "Edit3", .caption = "金额：", .column = "J_Je", .row = 2},
            {.control = "Memo1", .caption = "备注：", .column = "J_Memo", .kind = InputKind::Memo, .row = 2, .span = 2},
        },
        .grid = scholarshipGrid(true),
        .countLabel = "Label9",
        .countSuffix = "  个学生获奖学金", // counts award rows, not distinct students
        .totalLabel = "Label8",
        .successText = "学生奖学金增加成功！",
        .deleteQuestion = "您真的要删除这条奖学金的信息吗？",
        .report = scholarshipReport(),
    };
    // The definition is a function-local static, so every call returns the same object.
    return def;
}

// The browse tree has three levels, from J_Nj down to J_Xq, and it uses the read-only grid.
const BrowseDef &scholarshipBrowseScreen()
{
    // Grade → class → term of the scholarship table itself; a grade node lists nothing.
    static const BrowseDef def{
        .className = "TJxjllFrm",
        .caption = "奖学金浏览",
        .table = "JxjTab",
        .clientSize = {684, 397},
        .levels = {"J_Nj", "J_Class", "J_Xq"},
        .grid = scholarshipGrid(false),
        .firstListedLevel = 1,
    };
    return def;
}

// The condition fields come from aid::aidFields for JxjTab, with J_Nj as the grade column and
// J_Class as the class column.
const ConditionDef &scholarshipQueryScreen()
{
    // There are 18 kinds. The first two are written out so they can set the captions of Label2 and
    // Label3. The other sixteen go through aidKind, which takes the text, the conditions and, when
    // the kind reads the value box, that box's caption. Every class condition comes with a J_Nj
    // grade condition, so a class is always matched within a grade. The modify form has eight
    // fields at three per row: rows of 3, 3 and 2, with the memo last.
    static const ConditionDef def{
        .className = "TJxjcxFrm",
        .caption = "奖学金查询",
        .table = "JxjTab",
        .clientSize = {590, 316},
        .fields = aid::aidFields("JxjTab", "J_Nj", "J_Class", true),
        .kinds = {
            // The grade and class kinds set their boxes' captions back to the design texts.
            {.text = "按年级查询", .captions = {{"Label2", "年级："}}, .conditions = {{"J_Nj", kGrade}}},
            {.text = "按班级查询",
             .captions = {{"Label2", "年级："}, {"Label3", "班级："}},
             .conditions = {{"J_Nj", kGrade}, {"J_Class", kClass}}},
            aidKind("按姓名查询", {{"J_Name", kValue}}, "姓名："),
            aidKind("按学号查询", {{"J_Xh", kValue}}, "学号："),
            aidKind("按学期查询", {{"J_Xq", kTerm}}),
            aidKind("按奖项查询", {{"J_Jx", kAward}}),
            aidKind("按金额查询", {{"J_Je", kValue}}, "金额："),
            aidKind("按姓名、年级查询", {{"J_Name", kValue}, {"J_Nj", kGrade}}, "姓名："),
            aidKind("按姓名、班级查询", {{"J_Name", kValue}, {"J_Nj", kGrade}, {"J_Class", kClass}}, "姓名："),
            aidKind("按学号、年级查询", {{"J_Xh", kValue}, {"J_Nj", kGrade}}, "学号："),
            aidKind("按学号、班级查询", {{"J_Xh", kValue}, {"J_Nj", kGrade}, {"J_Class", kClass}}, "学号："),
            aidKind("按学期、年级查询", {{"J_Xq", kTerm}, {"J_Nj", kGrade}}),
            aidKind("按学期、班级查询", {{"J_Xq", kTerm}, {"J_Nj", kGrade}, {"J_Class", kClass}}),
            aidKind("按奖项、年级查询", {{"J_Jx", kAward}, {"J_Nj", kGrade}}),
            aidKind("按奖项、班级查询", {{"J_Jx", kAward}, {"J_Nj", kGrade}, {"J_Class", kClass}}),
            aidKind("按金额、年级查询", {{"J_Je", kValue}, {"J_Nj", kGrade}}, "金额："),
            aidKind("按金额、班级查询", {{"J_Je", kValue}, {"J_Nj", kGrade}, {"J_Class", kClass}}, "金额："),
            aidKind("按奖项、学期查询", {{"J_Jx", kAward}, {"J_Xq", kTerm}}),
        },
        .grid = scholarshipGrid(true),
        .modify = {
            .className = "TJxjxgFrm",
            .caption = "奖学金修改",
            .clientSize = {619, 388},
            .fields = {
                {.control = "DBEdit1", .column = "J_Nj", .caption = "年级："},
                {.control = "DBEdit2", .column = "J_Class", .caption = "班级："},
                {.control = "DBEdit3", .column = "J_Name", .caption = "姓名："},
                {.control = "DBEdit4", .column = "J_Xh", .caption = "学号："},
                {.control = "DBEdit5", .column = "J_Jx", .caption = "奖项："},
                {.control = "DBEdit6", .column = "J_Je", .caption = "金额："},
                {.control = "DBEdit7", .column = "J_Xq", .caption = "学期："},
                {.control = "DBMemo1", .column = "J_Memo", .caption = "备注：", .memo = true},
            },
            .grid = scholarshipGrid(true),
            .question = "您真的要修改奖学金信息吗？",
            .successText = "奖学金信息修改成功!",
            .fieldsPerRow = 3,
        },
        .report = scholarshipReport(),
    };
    return def;
}

} // namespace modules
