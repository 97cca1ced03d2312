// The class statistics (TBjtjFrm) and the archive statistics (TDangantjFrm).
#include "modules/classes/classstatistics.h"

#include "modules/classes/classscreens.h"
#include "screens/conditionkinds.h"
#include "screens/describedscreens.h"

#include <algorithm>

namespace modules {

using namespace ui;
using namespace ui::kinds;

namespace {

// Built by value; classStatistics keeps the single copy. statisticsRole receives two messages, one
// for nothing to analyse and one for nothing to print. standardFields ties the condition boxes to
// ClassTab's grade column D_Nj and class column D_Bj. The two charts sum D_Rs, the first grouped
// by grade and the second by grade and class.
ConditionDef makeClassStatistics()
{
    return ConditionDef{
        .className = "TBjtjFrm",
        .caption = "班级统计分析",
        .table = "ClassTab",
        .clientSize = {640, 440},
        .role = statisticsRole("没有可统计分析的资料！", "没有可打印的统计分析结果！"),
        .fields = standardFields("ClassTab", "D_Nj", "D_Bj"),
        .kinds = {byValue("按年级统计", "年级：", "D_Nj"),
                  byValue("按班级统计", "班级：", "D_Bj"),
                  byValue("按人数统计", "人数：", "D_Rs"), // the number of students is compared as text
                  byValueInGrade("按人数、年级统计", "人数：", "D_Rs", "D_Nj"),
                  byValueInClass("按人数、班级统计", "人数：", "D_Rs", "D_Nj", "D_Bj")},
        .grid = {.columns = {{"D_Nj", "年级"}, {"D_Bj", "班级"}, {"D_Rs", "人数"}, {"D_Bzr", "班主任"}, {"D_Memo", "备注"}},
                 .editable = true,
                 .infoBackground = true},
        // The class report lists the classroom although the grid does not show it.
        .report = classReport(),
        .kindLabel = "Label6",
        .charts = {{.title = "各年级学生人数", .groupBy = {"D_Nj"}, .categoryCaption = "年级", .valueCaption = "学生人数", .sumColumn = "D_Rs"},
                   {.title = "各班学生人数", .groupBy = {"D_Nj", "D_Bj"}, .categoryCaption = "班级", .valueCaption = "学生人数", .sumColumn = "D_Rs"}},
    };
}

// The archive report without nationality and native place: eleven columns.
report::ReportLayout archiveStatisticsReport()
{
    // The layout is copied, so the static behind archiveReport stays whole for the archive entry
    // and query screens.
    report::ReportLayout layout = archiveReport();
    // std::erase_if removes every matching entry in one pass and keeps the rest in order: 13
    // columns minus 2 leaves 11.
    std::erase_if(layout.columns, [](const report::ReportColumn &c) { return c.field == "D_Mz" || c.field == "D_Jg"; });
    return layout;
}

// The conditions are tied to DanganTab's D_Nj and D_Class. The kinds test grade, class or sex, and
// sex within a grade or a class. The grid shows all thirteen columns, although the report drops
// two. The third chart is a pie grouped by sex; the other two set no shape and no sumColumn.
ConditionDef makeArchiveStatistics()
{
    return ConditionDef{
        .className = "TDangantjFrm",
        .caption = "学生档案统计分析",
        .table = "DanganTab",
        .clientSize = {760, 480},
        .role = statisticsRole("没有可统计分析的信息！", "没有可打印的统计结果！"),
        .fields = standardFields("DanganTab", "D_Nj", "D_Class"),
        .kinds = {byValue("按年级统计", "年级：", "D_Nj"),
                  byValue("按班级统计", "班级：", "D_Class"),
                  byValue("按性别统计", "性别：", "D_Sex"),
                  byValueInGrade("按性别、年级统计", "性别：", "D_Sex", "D_Nj"),
                  byValueInClass("按性别、班级统计", "性别：", "D_Sex", "D_Nj", "D_Class")},
        .grid = {.columns = {{"D_Nj", "年级"}, {"D_Class", "班级"}, {"D_Xh", "学号"}, {"D_Name", "姓名"}, {"D_Sex", "性别"},
                             {"D_Birthday", "出生年月"}, {"D_Mz", "民族"}, {"D_Jg", "籍贯"}, {"D_Addr", "家庭地址"},
                             {"D_Yzbm", "邮政编码"}, {"D_Telphone", "联系电话"}, {"D_Rsdate", "入学时间"}, {"D_Bz", "备注"}},
                 .editable = true,
                 .infoBackground = true},
        .report = archiveStatisticsReport(),
        .kindLabel = "Label6",
        .charts = {{.title = "各年级学生人数", .groupBy = {"D_Nj"}, .categoryCaption = "年级", .valueCaption = "学生人数"},
                   {.title = "各班学生人数", .groupBy = {"D_Nj", "D_Class"}, .categoryCaption = "班级", .valueCaption = "学生人数"},
                   {.title = "男女比例", .shape = charts::Shape::Pie, .groupBy = {"D_Sex"}, .categoryCaption = "性别", .valueCaption = "学生人数"}},
    };
}

} // namespace

const ConditionDef &classStatistics()
{
    // Initialized on the first call; every later call returns the same object.
    static const ConditionDef d = makeClassStatistics();
    return d;
}

const ConditionDef &archiveStatistics()
{
    // Same single static pattern as classStatistics.
    static const ConditionDef d = makeArchiveStatistics();
    return d;
}

// Registers the class statistics screen first, then the archive statistics screen.
void registerClassStatisticsScreens()
{
    registerScreen(classStatistics());
    registerScreen(archiveStatistics());
}

} // namespace modules
