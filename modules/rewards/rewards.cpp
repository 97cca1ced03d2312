// 学生奖励: adding, browsing, querying and modifying the rewards of JLTab,
// and the reward report every "打 印" of them writes.
#include "modules/rewards/rewardscreens.h"

#include "screens/conditionkinds.h"

#include <algorithm>

namespace modules {

using namespace ui;
using namespace ui::kinds;

namespace {

// 年级, 班级, 学期, 姓名, 学号, 性别, 奖励时间, 奖励类型, 奖励原因: the add, query and modify grids.
const std::vector<GridColumn> kRewardGrid{{"L_Nj", "年级"},     {"L_Class", "班级"}, {"L_Xq", "学期"},
                                          {"L_Name", "姓名"},   {"L_Xh", "学号"},    {"L_Sex", "性别"},
                                          {"L_Date", "奖励时间"}, {"L_Nx", "奖励类型"}, {"L_Yy", "奖励原因"}};

// The last type kind sets no class caption: the class label keeps whatever
// it reads ("条件：" until a name, number or sex kind of a class was picked).
ConditionKind keepingClassCaption(ConditionKind kind)
{
    std::erase_if(kind.captions, [](const LabelCaption &c) { return c.label == QStringLiteral("Label3"); });
    return kind;
}

} // namespace

const report::ReportLayout &rewardReport()
{
    static const report::ReportLayout layout{
        .appCaption = "学生奖励报表打印",
        .title = "学生奖励报表",
        .columns = {{"年级", "L_Nj"}, {"班级", "L_Class"}, {"学期", "L_Xq"}, {"姓名", "L_Name"}, {"学号", "L_Xh"},
                    {"性别", "L_Sex"}, {"奖励时间", "L_Date"}, {"奖励类型", "L_Nx"}, {"奖励原因", "L_Yy"}},
    };
    return layout;
}

const EntryDef &rewardEntryScreen()
{
    // Grades and classes are offered from the class register; the grid can be
    // edited in place.
    static const EntryDef def{
        .className = "TJlzjFrm",
        .caption = "学生奖励增加",
        .table = "JLTab",
        .clientSize = {620, 444},
        .inputs = {
            {.control = "ComboBox1", .caption = "年级：", .column = "L_Nj", .kind = InputKind::Combo,
             .source = gradeList("ClassTab", "D_Nj"), .row = 0},
            {.control = "ComboBox2", .caption = "班级：", .column = "L_Class", .kind = InputKind::Combo,
             .source = classCascade("ClassTab", "D_Bj", "D_Nj", "ComboBox1"), .row = 0},
            {.control = "ComboBox3", .caption = "学期：", .column = "L_Xq", .kind = InputKind::Term, .row = 0},
            {.control = "Edit1", .caption = "姓名：", .column = "L_Name", .row = 1},
            {.control = "Edit2", .caption = "学号：", .column = "L_Xh", .row = 1},
            {.control = "ComboBox4", .caption = "性别：", .column = "L_Sex", .kind = InputKind::Combo, .items = sexList(), .row = 1},
            {.control = "DateTimePicker1", .caption = "奖励时间：", .column = "L_Date", .kind = InputKind::Date, .row = 2},
            {.control = "Edit3", .caption = "奖励类型：", .column = "L_Nx", .row = 2, .span = 2},
            {.control = "Memo1", .caption = "奖励原因：", .column = "L_Yy", .kind = InputKind::Memo, .row = 3, .span = 3},
        },
        .grid = {.columns = kRewardGrid, .editable = true},
        .countLabel = "Label11",
        .countSuffix = "  个受奖励学生", // counts reward rows, not distinct students
        .totalLabel = "Label10",
        .successText = "学生奖励信息增加成功！",
        .deleteQuestion = "您真的要删除这条奖励信息吗？",
        .report = rewardReport(),
    };
    return def;
}

const BrowseDef &rewardBrowseScreen()
{
    // Grade → class → term of the reward table itself; a grade node lists nothing.
    static const BrowseDef def{
        .className = "TJlllFrm",
        .caption = "奖励浏览",
        .table = "JLTab",
        .clientSize = {685, 398},
        .levels = {"L_Nj", "L_Class", "L_Xq"},
        // The date is titled "时间" here, and the reason comes before the type.
        .grid = {.columns = {{"L_Nj", "年级"}, {"L_Class", "班级"}, {"L_Xq", "学期"}, {"L_Name", "姓名"}, {"L_Xh", "学号"},
                             {"L_Sex", "性别"}, {"L_Date", "时间"}, {"L_Yy", "奖励原因"}, {"L_Nx", "奖励类型"}},
                 .editable = false,
                 .infoBackground = true},
        .firstListedLevel = 1,
    };
    return def;
}

const ConditionDef &rewardQueryScreen()
{
    static const ConditionDef def{
        .className = "TJlcxFrm",
        .caption = "学生奖励查询",
        .table = "JLTab",
        .clientSize = {589, 316},
        .fields = standardFields("JLTab", "L_Nj", "L_Class"),
        .kinds = {
            byValue("按姓名查询", "姓名：", "L_Name"),
            byValue("按学号查询", "学号：", "L_Xh"),
            byValue("按性别查询", "性别：", "L_Sex"),
            byValue("按奖励类型查询", "奖励类型：", "L_Nx"),
            byValueInGrade("按姓名、年级查询", "姓名：", "L_Name", "L_Nj"),
            byValueInClass("按姓名、班级查询", "姓名：", "L_Name", "L_Nj", "L_Class"),
            byValueInGrade("按学号、年级查询", "学号：", "L_Xh", "L_Nj"),
            byValueInClass("按学号、班级查询", "学号：", "L_Xh", "L_Nj", "L_Class"),
            byValueInGrade("按性别、年级查询", "性别：", "L_Sex", "L_Nj"),
            byValueInClass("按性别、班级查询", "性别：", "L_Sex", "L_Nj", "L_Class"),
            byValueInGrade("按奖励类型、年级查询", "奖励类型：", "L_Nx", "L_Nj"),
            keepingClassCaption(byValueInClass("按奖励类型、班级查询", "奖励类型：", "L_Nx", "L_Nj", "L_Class")),
        },
        .grid = {.columns = kRewardGrid, .editable = true},
        .modify = {
            .className = "TJlxgFrm",
            .caption = "学生奖励修改",
            .clientSize = {621, 422},
            .fields = {
                {.control = "DBEdit1", .column = "L_Nj", .caption = "年级："},
                {.control = "DBEdit2", .column = "L_Class", .caption = "班级："},
                {.control = "DBEdit3", .column = "L_Xq", .caption = "学期："},
                {.control = "DBEdit4", .column = "L_Name", .caption = "姓名："},
                {.control = "DBEdit5", .column = "L_Xh", .caption = "学号："},
                {.control = "DBEdit6", .column = "L_Sex", .caption = "性别："},
                {.control = "DBEdit7", .column = "L_Date", .caption = "奖励时间："},
                {.control = "DBEdit8", .column = "L_Nx", .caption = "奖励类型："},
                {.control = "DBMemo1", .column = "L_Yy", .caption = "奖励原因：", .memo = true},
            },
            .grid = {.columns = kRewardGrid, .editable = true},
            .question = "您真的要修改学生奖励信息吗？",
            .successText = "学生奖励信息修改成功!",
            .fieldsPerRow = 3,
        },
        .report = rewardReport(),
    };
    return def;
}

} // namespace modules
