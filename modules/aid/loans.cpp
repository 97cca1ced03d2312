// 助学贷款: adding, browsing, querying and modifying the student loans of
// ZxdkTab, and the loan report every "打 印" of them writes.
#include "modules/aid/aidfields.h"
#include "modules/aid/aidscreens.h"

namespace modules {

using namespace ui;
using namespace ui::kinds;
using aid::aidKind;

namespace {

// 年级, 班级, 姓名, 学号, 贷款时间, 学期, 金额, 备注: every loan grid.
const GridDef &loanGrid(bool editable)
{
    static const std::vector<GridColumn> columns{{"Z_Nj", "年级"},         {"Z_Class", "班级"}, {"Z_Name", "姓名"},
                                                 {"Z_Xh", "学号"},         {"Z_DateTime", "贷款时间"},
                                                 {"Z_Xq", "学期"},         {"Z_Money", "金额"}, {"Z_Memo", "备注"}};
    static const GridDef editableGrid{.columns = columns, .editable = true};
    static const GridDef readOnlyGrid{.columns = columns, .editable = false, .infoBackground = true};
    return editable ? editableGrid : readOnlyGrid;
}

} // namespace

const report::ReportLayout &loanReport()
{
    // The loan date is written as its text.
    static const report::ReportLayout layout{
        .appCaption = "学生助学贷款报表打印",
        .title = "学生助学贷款报表",
        .columns = {{"年级", "Z_Nj"}, {"班级", "Z_Class"}, {"姓名", "Z_Name"}, {"学号", "Z_Xh"},
                    {"贷款时间", "Z_DateTime"}, {"学期", "Z_Xq"}, {"金额", "Z_Money"}, {"备注", "Z_Memo"}},
    };
    return layout;
}

const EntryDef &loanEntryScreen()
{
    // Grades and classes come from the class register; the loan date is a
    // date alone and stays in the picker after "增 加".
    static const EntryDef def{
        .className = "TZxdkzjFrm",
        .caption = "助学贷款增加",
        .table = "ZxdkTab",
        .clientSize = {587, 444},
        .inputs = {
            {.control = "ComboBox1", .caption = "年级：", .column = "Z_Nj", .kind = InputKind::Combo,
             .source = gradeList("ClassTab", "D_Nj"), .row = 0},
            {.control = "ComboBox2", .caption = "班级：", .column = "Z_Class", .kind = InputKind::Combo,
             .source = classCascade("ClassTab", "D_Bj", "D_Nj", "ComboBox1"), .row = 0},
            {.control = "ComboBox3", .caption = "学期：", .column = "Z_Xq", .kind = InputKind::Term, .row = 0},
            {.control = "Edit1", .caption = "姓名：", .column = "Z_Name", .row = 1},
            {.control = "Edit2", .caption = "学号：", .column = "Z_Xh", .row = 1},
            {.control = "Edit3", .caption = "金额：", .column = "Z_Money", .row = 1},
            {.control = "DateTimePicker1", .caption = "贷款时间：", .column = "Z_DateTime", .kind = InputKind::Date, .row = 2},
            {.control = "Memo1", .caption = "备注：", .column = "Z_Memo", .kind = InputKind::Memo, .row = 2, .span = 2},
        },
        .grid = loanGrid(true),
        .countLabel = "Label10",
        .countSuffix = "  个助学贷款学生", // counts loan rows, not distinct students
        .totalLabel = "Label9",
        .successText = "学生助学贷款增加成功！",
        .deleteQuestion = "您真的要删除这条助学贷款的信息吗？",
        .report = loanReport(),
    };
    return def;
}

const BrowseDef &loanBrowseScreen()
{
    // Grade → class → term of the loan table itself; a grade node lists nothing.
    static const BrowseDef def{
        .className = "TZxdkllFrm",
        .caption = "助学贷款浏览",
        .table = "ZxdkTab",
        .clientSize = {685, 396},
        .levels = {"Z_Nj", "Z_Class", "Z_Xq"},
        .grid = loanGrid(false),
        .firstListedLevel = 1,
    };
    return def;
}

const ConditionDef &loanQueryScreen()
{
    // The grade, class and term boxes keep their captions; the value box is
    // named after what a kind compares.
    static const ConditionDef def{
        .className = "TZxdkcxFrm",
        .caption = "助学贷款查询",
        .table = "ZxdkTab",
        .clientSize = {588, 316},
        .fields = aid::aidFields("ZxdkTab", "Z_Nj", "Z_Class", false),
        .kinds = {
            aidKind("按年级查询", {{"Z_Nj", kGrade}}),
            aidKind("按班级查询", {{"Z_Nj", kGrade}, {"Z_Class", kClass}}),
            aidKind("按姓名查询", {{"Z_Name", kValue}}, "姓名："),
            aidKind("按学号查询", {{"Z_Xh", kValue}}, "学号："),
            aidKind("按学期查询", {{"Z_Xq", kTerm}}),
            aidKind("按金额查询", {{"Z_Money", kValue}}, "金额："),
            aidKind("按姓名、年级查询", {{"Z_Name", kValue}, {"Z_Nj", kGrade}}, "姓名："),
            aidKind("按姓名、班级查询", {{"Z_Name", kValue}, {"Z_Nj", kGrade}, {"Z_Class", kClass}}, "姓名："),
            aidKind("按学号、年级查询", {{"Z_Xh", kValue}, {"Z_Nj", kGrade}}, "学号："),
            aidKind("按学号、班级查询", {{"Z_Xh", kValue}, {"Z_Nj", kGrade}, {"Z_Class", kClass}}, "学号："),
            aidKind("按学期、年级查询", {{"Z_Xq", kTerm}, {"Z_Nj", kGrade}}),
            aidKind("按学期、班级查询", {{"Z_Xq", kTerm}, {"Z_Nj", kGrade}, {"Z_Class", kClass}}),
            aidKind("按金额、年级查询", {{"Z_Money", kValue}, {"Z_Nj", kGrade}}, "金额："),
            aidKind("按金额、班级查询", {{"Z_Money", kValue}, {"Z_Nj", kGrade}, {"Z_Class", kClass}}, "金额："),
        },
        .grid = loanGrid(true),
        .modify = {
            .className = "TZxdkxgFrm",
            .caption = "助学贷款修改",
            .clientSize = {588, 420},
            .fields = {
                {.control = "DBEdit1", .column = "Z_Nj", .caption = "年级："},
                {.control = "DBEdit2", .column = "Z_Class", .caption = "班级："},
                {.control = "DBEdit3", .column = "Z_Name", .caption = "姓名："},
                {.control = "DBEdit4", .column = "Z_Xh", .caption = "学号："},
                {.control = "DBEdit5", .column = "Z_DateTime", .caption = "贷款时间："},
                {.control = "DBEdit6", .column = "Z_Money", .caption = "金额："},
                {.control = "DBEdit7", .column = "Z_Xq", .caption = "学期："},
                {.control = "DBMemo1", .column = "Z_Memo", .caption = "备注：", .memo = true},
            },
            .grid = loanGrid(true),
            .question = "您真的要修改助学贷款信息吗？",
            .successText = "助学贷款信息修改成功!",
            .fieldsPerRow = 3,
        },
        .report = loanReport(),
        .kindLabel = "Label6", // the kind caption keeps its number though the award row is missing
    };
    return def;
}

} // namespace modules
