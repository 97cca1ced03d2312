// 班级课程统计 (TKctjFrm): the courses of a grade, class, term, name,
// teacher, textbook or number of hours, counted and listed, printed as the
// course report.
#include "modules/courses/coursescreens.h"

#include "screens/conditionkinds.h"

namespace modules {

using namespace ui;
using namespace ui::kinds;

const ConditionDef &courseStatistics()
{
    static const ConditionDef def{
        .className = "TKctjFrm",
        .caption = "班级课程统计",
        .table = "BaseKCTab",
        .clientSize = {680, 430},
        .role = statisticsRole("没有可统计分析的资料！", "没有可打印的统计结果！"),
        .fields = standardFields("BaseKCTab", "B_Nj", "B_Class", true),
        // Grade and class of the first two kinds are typed into the value box;
        // "按班级统计" takes the class name in every grade.
        .kinds = {
            byValue("按年级统计", "年级：", "B_Nj"),
            byValue("按班级统计", "班级：", "B_Class"),
            {.text = "按学期统计", .conditions = {{"B_Xq", kTerm}}},
            byValue("按课程名称统计", "课程名称：", "B_Kcmc"),
            byValue("按任课教师统计", "任课教师：", "B_Techer"),
            byValue("按教材统计", "教材：", "B_Jc"),
            byValue("按课时统计", "课时：", "B_Ks"),
            {.text = "按学期、年级统计", .captions = {{"Label2", "年级："}}, .conditions = {{"B_Xq", kTerm}, {"B_Nj", kGrade}}},
            {.text = "按学期、班级统计",
             .captions = {{"Label2", "年级："}, {"Label3", "班级："}},
             .conditions = {{"B_Xq", kTerm}, {"B_Nj", kGrade}, {"B_Class", kClass}}},
            byValueInGrade("按课程名称、年级统计", "课程名称：", "B_Kcmc", "B_Nj"),
            byValueInClass("按课程名称、班级统计", "课程名称：", "B_Kcmc", "B_Nj", "B_Class"),
            byValueInGrade("按任课教师、年级统计", "任课教师：", "B_Techer", "B_Nj"),
            byValueInClass("按任课教师、班级统计", "任课教师：", "B_Techer", "B_Nj", "B_Class"),
            byValueInGrade("按教材、年级统计", "教材：", "B_Jc", "B_Nj"),
            byValueInClass("按教材、班级统计", "教材：", "B_Jc", "B_Nj", "B_Class"),
            byValueInGrade("按课时、年级统计", "课时：", "B_Ks", "B_Nj"),
            byValueInClass("按课时、班级统计", "课时：", "B_Ks", "B_Nj", "B_Class"),
        },
        .grid = {.columns = courseColumns(), .editable = false},
        .report = courseReport(),
        .charts = {{.title = "各学期课程门数", .shape = charts::Shape::Lines, .groupBy = {"B_Xq"}, .categoryCaption = "学期", .valueCaption = "课程门数"},
                   {.title = "各班课程门数", .groupBy = {"B_Nj", "B_Class"}, .categoryCaption = "班级", .valueCaption = "课程门数"},
                   {.title = "各班课时", .groupBy = {"B_Nj", "B_Class"}, .categoryCaption = "班级", .valueCaption = "课时", .sumColumn = "B_Ks"}},
    };
    return def;
}

} // namespace modules
