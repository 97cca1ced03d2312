// 学生奖励统计分析 (TJctjFrm): the rewards of a grade, class, sex or term,
// counted and listed, printed as the reward report.
#include "modules/rewards/rewardscreens.h"

#include "screens/conditionkinds.h"

namespace modules {

using namespace ui;
using namespace ui::kinds;

const ConditionDef &rewardStatistics()
{
    static const ConditionDef def{
        .className = "TJctjFrm",
        .caption = "学生奖励统计分析",
        .table = "JLTab",
        .clientSize = {667, 429},
        .role = statisticsRole("没有可统计分析的资料！", "没有可打印的统计结果！"),
        .fields = standardFields("JLTab", "L_Nj", "L_Class", true),
        // Grade, class and sex are typed into the value box; "按班级统计"
        // takes the class name alone, in every grade. The term kinds read
        // the term box and leave the value caption as it was.
        .kinds = {
            byValue("按年级统计", "年级：", "L_Nj"),
            byValue("按班级统计", "班级：", "L_Class"),
            byValue("按性别统计", "性别：", "L_Sex"),
            {.text = "按学期统计", .conditions = {{"L_Xq", kTerm}}},
            byValueInGrade("按性别、年级统计", "性别：", "L_Sex", "L_Nj"),
            byValueInClass("按性别、班级统计", "性别：", "L_Sex", "L_Nj", "L_Class"),
            {.text = "按学期、年级统计",
             .captions = {{"Label2", "年级："}},
             .conditions = {{"L_Xq", kTerm}, {"L_Nj", kGrade}}},
            {.text = "按学期、班级统计",
             .captions = {{"Label2", "年级："}, {"Label3", "班级："}},
             .conditions = {{"L_Xq", kTerm}, {"L_Nj", kGrade}, {"L_Class", kClass}}},
        },
        .grid = {.columns = {{"L_Nj", "年级"}, {"L_Class", "班级"}, {"L_Xq", "学期"}, {"L_Name", "姓名"}, {"L_Xh", "学号"},
                             {"L_Sex", "性别"}, {"L_Date", "奖励日期"}, {"L_Nx", "奖励类型"}, {"L_Yy", "奖励原因"}},
                 .editable = true},
        .report = rewardReport(),
        .charts = charts::perTermAndClass("奖励", "L_Xq", "L_Nj", "L_Class"),
    };
    return def;
}

} // namespace modules
