// 奖学金统计分析 (TJxjtjFrm) and 助学贷款统计分析 (TZxdktjFrm): the awards
// or loans of a grade, class, term, award or amount, counted and listed, and
// printed as the scholarship or loan report. Amounts are matched as text and
// never added up.
#include "modules/aid/aidfields.h"
#include "modules/aid/aidscreens.h"

namespace modules {

using namespace ui;
using namespace ui::kinds;
using aid::aidKind;
using aid::kAward;

namespace {

const QString kAmount = QStringLiteral("金额：");

} // namespace

const ConditionDef &scholarshipStatistics()
{
    static const ConditionDef def = [] {
        ConditionRole role = statisticsRole("没有可以统计分析的资料！", "没有可打印的统计结果！");
        role.kindCaption = QStringLiteral("统计类别：");
        return ConditionDef{
            .className = "TJxjtjFrm",
            .caption = "奖学金统计分析",
            .table = "JxjTab",
            .clientSize = {589, 317},
            .role = role,
            .fields = aid::aidFields("JxjTab", "J_Nj", "J_Class", true),
            .kinds = {
                aidKind("按年级统计", {{"J_Nj", kGrade}}),
                aidKind("按班级统计", {{"J_Class", kClass}, {"J_Nj", kGrade}}), // the class tested first
                aidKind("按学期统计", {{"J_Xq", kTerm}}),
                aidKind("按奖项统计", {{"J_Jx", kAward}}),
                aidKind("按金额统计", {{"J_Je", kValue}}, kAmount),
                aidKind("按学期、年级统计", {{"J_Xq", kTerm}, {"J_Nj", kGrade}}),
                aidKind("按学期、班级统计", {{"J_Xq", kTerm}, {"J_Nj", kGrade}, {"J_Class", kClass}}),
                aidKind("按奖项、年级统计", {{"J_Jx", kAward}, {"J_Nj", kGrade}}),
                aidKind("按奖项、班级统计", {{"J_Jx", kAward}, {"J_Nj", kGrade}, {"J_Class", kClass}}),
                aidKind("按金额、年级统计", {{"J_Je", kValue}, {"J_Nj", kGrade}}, kAmount),
                aidKind("按金额、班级统计", {{"J_Je", kValue}, {"J_Nj", kGrade}, {"J_Class", kClass}}, kAmount),
                aidKind("按奖项、学期统计", {{"J_Jx", kAward}, {"J_Xq", kTerm}}),
                aidKind("按金额、学期统计", {{"J_Je", kValue}, {"J_Xq", kTerm}}, kAmount),
            },
            .grid = scholarshipQueryScreen().grid, // editable, as the query grid
            .report = scholarshipReport(),
            .charts = charts::perTermAndClass("奖学金", "J_Xq", "J_Nj", "J_Class", "J_Je"),
        };
    }();
    return def;
}

const ConditionDef &loanStatistics()
{
    static const ConditionDef def = [] {
        // "退 出" is Button4 here, and the kind list is captioned as on a query screen.
        ConditionRole role = statisticsRole("没有可以统计分析的信息！", "没有可打印的统计分析结果！", QStringLiteral("Button4"));
        role.kindCaption = QStringLiteral("查询类别：");
        return ConditionDef{
            .className = "TZxdktjFrm",
            .caption = "助学贷款统计分析",
            .table = "ZxdkTab",
            .clientSize = {588, 315},
            .role = role,
            .fields = aid::aidFields("ZxdkTab", "Z_Nj", "Z_Class", false),
            .kinds = {
                aidKind("按年级统计", {{"Z_Nj", kGrade}}),
                aidKind("按班级统计", {{"Z_Nj", kGrade}, {"Z_Class", kClass}}),
                aidKind("按学期统计", {{"Z_Xq", kTerm}}),
                aidKind("按金额统计", {{"Z_Money", kValue}}, kAmount),
                aidKind("按学期、年级统计", {{"Z_Xq", kTerm}, {"Z_Nj", kGrade}}),
                aidKind("按学期、班级统计", {{"Z_Xq", kTerm}, {"Z_Nj", kGrade}, {"Z_Class", kClass}}),
                aidKind("按金额、年级统计", {{"Z_Money", kValue}, {"Z_Nj", kGrade}}, kAmount),
                aidKind("按金额、班级统计", {{"Z_Money", kValue}, {"Z_Nj", kGrade}, {"Z_Class", kClass}}, kAmount),
                aidKind("按金额、学期统计", {{"Z_Money", kValue}, {"Z_Xq", kTerm}}, kAmount),
            },
            .grid = loanQueryScreen().grid, // editable, as the query grid
            .report = loanReport(),
            .kindLabel = "Label6",
            .charts = charts::perTermAndClass("助学贷款", "Z_Xq", "Z_Nj", "Z_Class", "Z_Money"),
        };
    }();
    return def;
}

} // namespace modules
