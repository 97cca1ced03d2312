// 学费设置浏览 and 费用查询: fee standards shown as term grids, one row per
// grade, class and term, one column per fee type with "合计" last.
#include "modules/fees/feescreens.h"

#include "modules/fees/feerules.h"

namespace modules {

using namespace ui;

const PivotDef &standardGrid()
{
    static const PivotDef grid{
        .keyColumns = {"X_Nj", "X_Class", "X_Xq"},
        .keyCaptions = {"年级", "班级", "学期"},
        .nameColumn = "X_Fylx",
        .valueColumn = "X_Xf",
        .lastNames = {fees::kTotalName},
        .reportCaption = "费用报表打印",
    };
    return grid;
}

const BrowseDef &standardBrowseScreen()
{
    // A class node shows every term of the class, a term node its standard; a grade node nothing.
    static const BrowseDef def{
        .className = "TXfllFrm",
        .caption = "学费设置浏览",
        .table = "XueFeiTab",
        .clientSize = {720, 400},
        .levels = {"X_Nj", "X_Class", "X_Xq"},
        .firstListedLevel = 1,
        .pivot = standardGrid(),
    };
    return def;
}

const ConditionDef &standardQueryScreen()
{
    // Every kind enables all three rows. A kind finds the standards holding a
    // row of its term or amount (within the grade and class it names) and
    // shows them whole.
    const QStringList all{"Edit1", "ComboBox2", "ComboBox3"};
    auto kind = [&](const char *text, const char *valueCaption, const char *column, int rows) {
        ConditionKind k{.text = text, .captions = {{"Label1", valueCaption}}, .conditions = {{column, "Edit1"}}, .alsoEnable = all};
        if (rows >= 2) {
            k.captions.push_back({"Label2", "年级："});
            k.conditions.push_back({"X_Nj", "ComboBox2"});
        }
        if (rows >= 3) {
            k.captions.push_back({"Label3", "班级："});
            k.conditions.push_back({"X_Class", "ComboBox3"});
        }
        return k;
    };
    static const ConditionDef def{
        .className = "TXfcxFrm",
        .caption = "费用查询",
        .table = "XueFeiTab",
        .clientSize = {720, 400},
        .fields = {{.control = "Edit1", .label = "Label1"},
                   {.control = "ComboBox2", .label = "Label2", .kind = InputKind::Combo, .source = gradeList("XueFeiTab", "X_Nj")},
                   {.control = "ComboBox3", .label = "Label3", .kind = InputKind::Combo,
                    .source = classCascade("XueFeiTab", "X_Class", "X_Nj", "ComboBox2")}},
        .kinds = {kind("按学期查询", "学期：", "X_Xq", 1), kind("按学费查询", "学费：", "X_Xf", 1),
                  kind("按学期、年级查询", "学期：", "X_Xq", 2), kind("按学期、班级查询", "学期：", "X_Xq", 3),
                  kind("按学费、年级查询", "学费：", "X_Xf", 2), kind("按学费、班级查询", "学费：", "X_Xf", 3)},
        .pivot = [] {
            PivotDef grid = standardGrid();
            grid.reportTitle = "{kind}{ComboBox2}{ComboBox3}费用报表";
            grid.modifyScreen = "TXfxgFrm";
            return grid;
        }(),
    };
    return def;
}

} // namespace modules
