// 学生考试违规管理 (TKslxszFrm): the grade, class and student-number boxes
// cascade from the class register and the archives, the student number
// fills the name, and the term fills the subjects the class takes then.
#include "modules/violations/violationscreens.h"

#include "screens/describedscreens.h"

namespace modules {

using namespace ui;

const report::ReportLayout &violationReport()
{
    // The examination date goes in as the text the grid shows, not as a date value.
    static const report::ReportLayout layout{
        .appCaption = "学生考试违规报表打印",
        .title = "学生考试违规报表",
        .columns = {{"年级", "W_Nj"}, {"班级", "W_Class"}, {"学期", "W_Xq"}, {"姓名", "W_Name"}, {"学号", "W_Xh"},
                    {"考试时间", "W_KsDateTime"}, {"考试科目", "W_Kskm"}, {"考试地点", "W_Ksdd"}, {"违规类型", "W_Wglx"},
                    {"备注", "W_Memo"}},
    };
    return layout;
}

const EntryDef &violationScreen()
{
    const QString grade = "ComboBox1", klass = "ComboBox2", term = "ComboBox3", number = "ComboBox4";
    static const EntryDef def{
        .className = "TKslxszFrm",
        .caption = "学生考试违规管理",
        .table = "WGTab",
        .clientSize = {680, 470},
        .inputs = {
            {.control = grade, .caption = "年级：", .column = "W_Nj", .kind = InputKind::Combo,
             .source = gradeList("ClassTab", "D_Nj"), .row = 0},
            {.control = klass, .caption = "班级：", .column = "W_Class", .kind = InputKind::Combo,
             .source = classCascade("ClassTab", "D_Bj", "D_Nj", grade), .row = 0},
            {.control = term, .caption = "学期：", .column = "W_Xq", .kind = InputKind::Term, .row = 0},
            // The students of the class picked, and the name of the number picked
            // (it may still be typed: a number without archive leaves it empty).
            {.control = number, .caption = "学号：", .column = "W_Xh", .kind = InputKind::Combo,
             .source = {.table = "DanganTab", .column = "D_Xh", .filters = {{"D_Nj", grade}, {"D_Class", klass}}, .refillOn = klass},
             .row = 1},
            {.control = "Edit1", .caption = "姓名：", .column = "W_Name",
             .source = {.table = "DanganTab", .column = "D_Name", .filters = {{"D_Xh", number}}, .refillOn = number,
                        .firstValueOnly = true},
             .row = 1},
            {.control = "DateTimePicker1", .caption = "考试时间：", .column = "W_KsDateTime", .kind = InputKind::Date, .row = 1},
            // The courses of the class in the term picked; a subject may also be typed.
            {.control = "ComboBox5", .caption = "考试科目：", .column = "W_Kskm", .kind = InputKind::Combo,
             .source = {.table = "BaseKCTab", .column = "B_Kcmc",
                        .filters = {{"B_Nj", grade}, {"B_Class", klass}, {"B_Xq", term}}, .refillOn = term},
             .row = 2},
            {.control = "Edit2", .caption = "考试地点：", .column = "W_Ksdd", .row = 2},
            {.control = "Edit3", .caption = "违规类型：", .column = "W_Wglx", .row = 2},
            {.control = "Memo1", .caption = "备注：", .column = "W_Memo", .kind = InputKind::Memo, .row = 3, .span = 3},
        },
        .grid = {.columns = {{"W_Nj", "年级"}, {"W_Class", "班级"}, {"W_Xq", "学期"}, {"W_Name", "姓名"}, {"W_Xh", "学号"},
                             {"W_KsDateTime", "考试时间"}, {"W_Kskm", "考试科目"}, {"W_Ksdd", "考试地点"},
                             {"W_Wglx", "违规类型"}, {"W_Memo", "备注"}},
                 .editable = true},
        .countLabel = "Label12",
        .countSuffix = "  个考试违规学生", // counts violation rows, not distinct students
        .totalLabel = "Label11",
        .successText = "违规学生资料增加成功！",
        .deleteQuestion = "您真的要删除这个学生考试违规信息吗？",
        .report = violationReport(),
    };
    return def;
}

void registerViolationScreens() { registerScreen(violationScreen()); }

} // namespace modules
