// The class statistics (TBjtjFrm) and the archive statistics (TDangantjFrm).
#include "modules/classes/classstatistics.h"

#include "screens/statisticsscreen.h"

namespace modules {

using namespace ui::stats;

namespace {

const QString kGradeCaption = QStringLiteral("年级：");
const QString kClassCaption = QStringLiteral("班级：");

// A kind of one typed value.
Kind byValue(const QString &name, const QString &caption, const QString &column)
{
    return Kind{.name = name, .captions = {{1, caption}}, .enabled = {Field::Value}, .conditions = {{column}}};
}

// A typed value within a grade.
Kind byValueAndGrade(const QString &name, const QString &caption, const QString &column, const QString &gradeColumn)
{
    return Kind{.name = name,
                .captions = {{1, caption}, {2, kGradeCaption}},
                .enabled = {Field::Value, Field::Grade},
                .conditions = {{column}, {gradeColumn, Field::Grade}}};
}

// A typed value within a class of a grade.
Kind byValueAndClass(const QString &name, const QString &caption, const QString &column, const QString &gradeColumn,
                     const QString &classColumn)
{
    return Kind{.name = name,
                .captions = {{1, caption}, {2, kGradeCaption}, {3, kClassCaption}},
                .enabled = {Field::Value, Field::Grade, Field::Class},
                .conditions = {{column}, {gradeColumn, Field::Grade}, {classColumn, Field::Class}}};
}

Descriptor makeClassStatistics()
{
    return Descriptor{
        .className = QStringLiteral("TBjtjFrm"),
        .caption = QStringLiteral("班级统计分析"),
        .clientSize = {640, 440},
        .table = QStringLiteral("ClassTab"),
        .gradeColumn = QStringLiteral("D_Nj"),
        .classColumn = QStringLiteral("D_Bj"),
        .kinds = {byValue(QStringLiteral("按年级统计"), kGradeCaption, QStringLiteral("D_Nj")),
                  byValue(QStringLiteral("按班级统计"), kClassCaption, QStringLiteral("D_Bj")),
                  byValue(QStringLiteral("按人数统计"), QStringLiteral("人数："), QStringLiteral("D_Rs")),
                  byValueAndGrade(QStringLiteral("按人数、年级统计"), QStringLiteral("人数："), QStringLiteral("D_Rs"),
                                  QStringLiteral("D_Nj")),
                  byValueAndClass(QStringLiteral("按人数、班级统计"), QStringLiteral("人数："), QStringLiteral("D_Rs"),
                                  QStringLiteral("D_Nj"), QStringLiteral("D_Bj"))},
        .grid = {{QStringLiteral("D_Nj"), QStringLiteral("年级")},
                 {QStringLiteral("D_Bj"), QStringLiteral("班级")},
                 {QStringLiteral("D_Rs"), QStringLiteral("人数")},
                 {QStringLiteral("D_Bzr"), QStringLiteral("班主任")},
                 {QStringLiteral("D_Memo"), QStringLiteral("备注")}},
        .nothingCounted = QStringLiteral("没有可统计分析的资料！"),
        .printRefused = QStringLiteral("没有可打印的统计分析结果！"),
        // The class report lists the classroom although the grid does not show it.
        .report = {.appCaption = QStringLiteral("班级信息报表打印"),
                   .title = QStringLiteral("班级信息报表"),
                   .columns = {{QStringLiteral("年级"), QStringLiteral("D_Nj")},
                               {QStringLiteral("班级"), QStringLiteral("D_Bj")},
                               {QStringLiteral("教室"), QStringLiteral("D_Js")},
                               {QStringLiteral("人数"), QStringLiteral("D_Rs")},
                               {QStringLiteral("班主任"), QStringLiteral("D_Bzr")},
                               {QStringLiteral("备注"), QStringLiteral("D_Memo")}}},
    };
}

Descriptor makeArchiveStatistics()
{
    const QString sex = QStringLiteral("性别：");
    return Descriptor{
        .className = QStringLiteral("TDangantjFrm"),
        .caption = QStringLiteral("学生档案统计分析"),
        .clientSize = {760, 480},
        .table = QStringLiteral("DanganTab"),
        .gradeColumn = QStringLiteral("D_Nj"),
        .classColumn = QStringLiteral("D_Class"),
        .kinds = {byValue(QStringLiteral("按年级统计"), kGradeCaption, QStringLiteral("D_Nj")),
                  byValue(QStringLiteral("按班级统计"), kClassCaption, QStringLiteral("D_Class")),
                  byValue(QStringLiteral("按性别统计"), sex, QStringLiteral("D_Sex")),
                  byValueAndGrade(QStringLiteral("按性别、年级统计"), sex, QStringLiteral("D_Sex"), QStringLiteral("D_Nj")),
                  byValueAndClass(QStringLiteral("按性别、班级统计"), sex, QStringLiteral("D_Sex"), QStringLiteral("D_Nj"),
                                  QStringLiteral("D_Class"))},
        .grid = {{QStringLiteral("D_Nj"), QStringLiteral("年级")},
                 {QStringLiteral("D_Class"), QStringLiteral("班级")},
                 {QStringLiteral("D_Xh"), QStringLiteral("学号")},
                 {QStringLiteral("D_Name"), QStringLiteral("姓名")},
                 {QStringLiteral("D_Sex"), QStringLiteral("性别")},
                 {QStringLiteral("D_Birthday"), QStringLiteral("出生年月")},
                 {QStringLiteral("D_Mz"), QStringLiteral("民族")},
                 {QStringLiteral("D_Jg"), QStringLiteral("籍贯")},
                 {QStringLiteral("D_Addr"), QStringLiteral("家庭地址")},
                 {QStringLiteral("D_Yzbm"), QStringLiteral("邮政编码")},
                 {QStringLiteral("D_Telphone"), QStringLiteral("联系电话")},
                 {QStringLiteral("D_Rsdate"), QStringLiteral("入学时间")},
                 {QStringLiteral("D_Bz"), QStringLiteral("备注")}},
        .nothingCounted = QStringLiteral("没有可统计分析的信息！"),
        .printRefused = QStringLiteral("没有可打印的统计结果！"),
        // Eleven columns: the archive report without nationality and native place.
        .report = {.appCaption = QStringLiteral("学生档案报表打印"),
                   .title = QStringLiteral("学生档案报表"),
                   .columns = {{QStringLiteral("学号"), QStringLiteral("D_Xh")},
                               {QStringLiteral("姓名"), QStringLiteral("D_Name")},
                               {QStringLiteral("性别"), QStringLiteral("D_Sex")},
                               {QStringLiteral("年级"), QStringLiteral("D_Nj")},
                               {QStringLiteral("班级"), QStringLiteral("D_Class")},
                               {QStringLiteral("出生年月"), QStringLiteral("D_Birthday")},
                               {QStringLiteral("家庭地址"), QStringLiteral("D_Addr")},
                               {QStringLiteral("邮政编码"), QStringLiteral("D_Yzbm")},
                               {QStringLiteral("联系电话"), QStringLiteral("D_Telphone")},
                               {QStringLiteral("入学时间"), QStringLiteral("D_Rsdate")},
                               {QStringLiteral("备注"), QStringLiteral("D_Bz")}}},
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
