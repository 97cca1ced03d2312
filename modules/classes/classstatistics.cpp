// The class statistics (TBjtjFrm) and the archive statistics (TDangantjFrm).
#include "modules/classes/classstatistics.h"

#include "modules/classes/classscreens.h"
#include "screens/statisticsscreen.h"

#include <algorithm>

namespace modules {

using namespace ui::stats;

namespace {

// A kind of one typed value.
Kind byValue(const QString &name, const QString &caption, const QString &column)
{
    return Kind{.name = name, .captions = {{1, caption}}, .enabled = {Field::Value}, .conditions = {{column}}};
}

// A typed value within a grade.
Kind byValueAndGrade(const QString &name, const QString &caption, const QString &column, const QString &gradeColumn)
{
    return Kind{.name = name,
                .captions = {{1, caption}, {2, "年级："}},
                .enabled = {Field::Value, Field::Grade},
                .conditions = {{column}, {gradeColumn, Field::Grade}}};
}

// A typed value within a class, which is always taken within a grade.
Kind byValueAndClass(const QString &name, const QString &caption, const QString &column, const QString &gradeColumn,
                     const QString &classColumn)
{
    return Kind{.name = name,
                .captions = {{1, caption}, {2, "年级："}, {3, "班级："}},
                .enabled = {Field::Value, Field::Grade, Field::Class},
                .conditions = {{column}, {gradeColumn, Field::Grade}, {classColumn, Field::Class}}};
}

Descriptor makeClassStatistics()
{
    return Descriptor{
        .className = "TBjtjFrm",
        .caption = "班级统计分析",
        .clientSize = {640, 440},
        .table = "ClassTab",
        .gradeColumn = "D_Nj",
        .classColumn = "D_Bj",
        .kinds = {byValue("按年级统计", "年级：", "D_Nj"),
                  byValue("按班级统计", "班级：", "D_Bj"),
                  byValue("按人数统计", "人数：", "D_Rs"), // the number of students is compared as text
                  byValueAndGrade("按人数、年级统计", "人数：", "D_Rs", "D_Nj"),
                  byValueAndClass("按人数、班级统计", "人数：", "D_Rs", "D_Nj", "D_Bj")},
        .grid = {{"D_Nj", "年级"}, {"D_Bj", "班级"}, {"D_Rs", "人数"}, {"D_Bzr", "班主任"}, {"D_Memo", "备注"}},
        .infoBackground = true,
        .nothingCounted = "没有可统计分析的资料！",
        .printRefused = "没有可打印的统计分析结果！",
        // The class report lists the classroom although the grid does not show it.
        .report = classReport(),
    };
}

// The archive report without nationality and native place: eleven columns.
report::ReportLayout archiveStatisticsReport()
{
    report::ReportLayout layout = archiveReport();
    std::erase_if(layout.columns, [](const report::ReportColumn &c) { return c.field == "D_Mz" || c.field == "D_Jg"; });
    return layout;
}

Descriptor makeArchiveStatistics()
{
    return Descriptor{
        .className = "TDangantjFrm",
        .caption = "学生档案统计分析",
        .clientSize = {760, 480},
        .table = "DanganTab",
        .gradeColumn = "D_Nj",
        .classColumn = "D_Class",
        .kinds = {byValue("按年级统计", "年级：", "D_Nj"),
                  byValue("按班级统计", "班级：", "D_Class"),
                  byValue("按性别统计", "性别：", "D_Sex"),
                  byValueAndGrade("按性别、年级统计", "性别：", "D_Sex", "D_Nj"),
                  byValueAndClass("按性别、班级统计", "性别：", "D_Sex", "D_Nj", "D_Class")},
        .grid = {{"D_Nj", "年级"},       {"D_Class", "班级"},    {"D_Xh", "学号"},        {"D_Name", "姓名"},
                 {"D_Sex", "性别"},      {"D_Birthday", "出生年月"}, {"D_Mz", "民族"},    {"D_Jg", "籍贯"},
                 {"D_Addr", "家庭地址"}, {"D_Yzbm", "邮政编码"}, {"D_Telphone", "联系电话"}, {"D_Rsdate", "入学时间"},
                 {"D_Bz", "备注"}},
        .infoBackground = true,
        .nothingCounted = "没有可统计分析的信息！",
        .printRefused = "没有可打印的统计结果！",
        .report = archiveStatisticsReport(),
    };
}

} // namespace

const Descriptor &classStatistics()
{
    static const Descriptor d = makeClassStatistics();
    return d;
}

const Descriptor &archiveStatistics()
{
    static const Descriptor d = makeArchiveStatistics();
    return d;
}

void registerClassStatisticsScreens()
{
    registerStatisticsScreen(classStatistics());
    registerStatisticsScreen(archiveStatistics());
}

} // namespace modules
