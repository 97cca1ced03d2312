// 学生成绩统计 (TCjtjFrm): the students whose sheets meet a condition (a
// term, a total, an average or one course's score, each narrowed by grade,
// class and term), every sheet of each selected student listed. Grade, class
// and term boxes are always open; lists come from the course settings.
#include "modules/grades/gradescreens.h"

#include "modules/grades/graderules.h"
#include "screens/conditionkinds.h"

namespace modules {

using namespace ui;
using namespace ui::kinds;

namespace {

const QString kOperator = QStringLiteral("ComboBox5");
const QString kCourse = QStringLiteral("ComboBox6");

// What a kind starts with: the term, or a score compared with the operator
// box on the "总分" row, the "平均分" row or the course of the course box.
enum class Start { InTerm, Total, Average, Course };
// The further conditions, in the order the kind lists them.
enum class By { Grade, Class, Term };

ConditionKind statisticsKind(const char *text, Start start, std::initializer_list<By> further = {})
{
    ConditionKind kind{.text = QString::fromUtf8(text)};
    auto score = [&](const QString &caption) {
        kind.captions.push_back({QStringLiteral("Label1"), caption});
        kind.conditions.push_back({.column = "C_Fs", .control = kValue, .match = Match::Compare,
                                   .operatorControl = kOperator, .wholeNumber = true});
    };
    switch (start) {
    case Start::InTerm:
        kind.conditions.push_back({"C_Xq", kTerm});
        break;
    case Start::Total:
        score(QStringLiteral("总分："));
        kind.conditions.push_back({.column = "C_Kcmc", .match = Match::Fixed, .value = grades::kTotalName});
        break;
    case Start::Average:
        score(QStringLiteral("平均分："));
        kind.conditions.push_back({.column = "C_Kcmc", .match = Match::Fixed, .value = grades::kAverageName});
        break;
    case Start::Course:
        score(QStringLiteral("成绩："));
        kind.conditions.push_back({"C_Kcmc", kCourse});
        break;
    }
    for (By b : further)
        switch (b) {
        case By::Grade: kind.conditions.push_back({"C_Nj", kGrade}); break;
        case By::Class: kind.conditions.push_back({"C_Class", kClass}); break;
        case By::Term: kind.conditions.push_back({"C_Xq", kTerm}); break;
        }
    return kind;
}

} // namespace

const ConditionDef &gradeStatistics()
{
    using enum Start;
    using enum By;
    static const ConditionDef def{
        .className = "TCjtjFrm",
        .caption = "学生成绩统计",
        .table = "CJTab",
        .clientSize = {760, 470},
        .role = [] {
            ConditionRole role = statisticsRole("没有可统计的学生成绩！", "没有可打印的统计结果！");
            role.tellsCount = false;     // only an empty selection is told
            role.printFromStart = true;  // "打 印" is never disabled
            role.printsEmpty = true;     // an empty selection prints title and header
            return role;
        }(),
        .fields = {
            {.control = kValue, .label = "Label1"},
            {.control = kGrade, .label = "Label2", .caption = "年级：", .kind = InputKind::Combo,
             .source = gradeList("BaseKCTab", "B_Nj"), .alwaysEnabled = true},
            {.control = kClass, .label = "Label3", .caption = "班级：", .kind = InputKind::Combo,
             .source = classCascade("BaseKCTab", "B_Class", "B_Nj", kGrade), .alwaysEnabled = true},
            {.control = kTerm, .label = "Label4", .caption = "学期：", .kind = InputKind::Term,
             .alwaysEnabled = true},
            {.control = kOperator, .label = "Label5", .caption = "辅助条件：", .kind = InputKind::Combo,
             .items = {">", "<", "=", ">=", "<=", "<>"}},
            // The courses the class has in the chosen term.
            {.control = kCourse, .label = "Label6", .caption = "课程名称：", .kind = InputKind::Combo,
             .source = {.table = "BaseKCTab", .column = "B_Kcmc",
                        .filters = {{"B_Nj", kGrade}, {"B_Class", kClass}, {"B_Xq", kTerm}}, .refillOn = kTerm}},
        },
        .kinds = {
            statisticsKind("按学期统计", InTerm),
            statisticsKind("按总分统计", Total),
            statisticsKind("按平均分统计", Average),
            statisticsKind("按单课成绩统计", Course),
            statisticsKind("按学期、年级统计", InTerm, {Grade}),
            statisticsKind("按学期、班级统计", InTerm, {Grade, Class}),
            statisticsKind("按总分、年级统计", Total, {Grade}),
            statisticsKind("按总分、班级统计", Total, {Grade, Class}),
            statisticsKind("按总分、学期统计", Total, {Term}),
            statisticsKind("按总分、学期、年级统计", Total, {Grade, Term}),
            statisticsKind("按总分、学期、班级统计", Total, {Grade, Class, Term}),
            statisticsKind("按平均分、年级统计", Average, {Grade}),
            statisticsKind("按平均分、班级统计", Average, {Grade, Class}),
            statisticsKind("按平均分、学期统计", Average, {Term}),
            statisticsKind("按平均分、学期、年级统计", Average, {Term, Grade}),
            statisticsKind("按平均分、学期、班级统计", Average, {Term, Grade, Class}),
            statisticsKind("按单课成绩、年级统计", Course, {Grade}),
            statisticsKind("按单课成绩、班级统计", Course, {Grade, Class}),
            statisticsKind("按单课成绩、学期统计", Course, {Term}),
            statisticsKind("按单课成绩、学期、年级统计", Course, {Term, Grade}),
            statisticsKind("按单课成绩、学期、班级统计", Course, {Term, Grade, Class}),
        },
        .fieldsPerRow = 3,
        // Every sheet of each selected student, one row per term.
        .pivot = [] {
            PivotDef d = sheetGrid();
            d.groupColumns = {"C_Nj", "C_Class", "C_Xh"};
            d.reportTitle = "{ComboBox2}{ComboBox3}{ComboBox4}成绩报表";
            // The report lists the term before the student, unlike the grid.
            d.reportKeyOrder = {"年级", "班级", "学期", "姓名", "学号"};
            return d;
        }(),
        // The totals of the listed sheets, or the chosen course's scores on a course kind.
        .charts = {{.title = "成绩分布", .shape = charts::Shape::Histogram, .categoryCaption = "分数段起点", .valueCaption = "人次",
                    .scoreColumn = "C_Fs", .nameColumn = "C_Kcmc", .name = grades::kTotalName, .nameControl = kCourse}},
    };
    return def;
}

} // namespace modules
