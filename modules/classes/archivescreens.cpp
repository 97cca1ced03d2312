/*
 * Describes the student archive screens over DanganTab as data: an entry screen, a
 * grade-then-class browse tree, a query screen that opens a modify form, and the archive report
 * that the entry and query screens print. Each function builds its definition once as a
 * function-local static and returns a reference to it. The thirteen archive columns appear in the
 * shared grid list, in the report and in the modify form's fields. The modify grid leaves out
 * nationality (D_Mz) and native place (D_Jg).
 */
#include "modules/classes/classscreens.h"

namespace modules {

using namespace ui;

namespace {

// 年级, 班级, 学号, 姓名, 性别, 出生年月, 民族, 籍贯, 家庭地址, 邮政编码, 联系电话, 入学时间, 备注
const std::vector<GridColumn> kArchiveGrid{{"D_Nj"},   {"D_Class"}, {"D_Xh"},   {"D_Name"},      {"D_Sex"},
                                           {"D_Birthday"}, {"D_Mz"}, {"D_Jg"}, {"D_Addr"},      {"D_Yzbm"},
                                           {"D_Telphone"}, {"D_Rsdate"}, {"D_Bz"}};

} // namespace

// The report starts with the student number, while the grid starts with the grade.
// classstatistics.cpp copies this layout and drops D_Mz and D_Jg for its own report.
const report::ReportLayout &archiveReport()
{
    static const report::ReportLayout layout{
        .appCaption = "学生档案报表打印",
        .title = "学生档案报表",
        .columns = {{"学号", "D_Xh"}, {"姓名", "D_Name"}, {"性别", "D_Sex"}, {"年级", "D_Nj"}, {"班级", "D_Class"},
                    {"出生年月", "D_Birthday"}, {"民族", "D_Mz"}, {"籍贯", "D_Jg"}, {"家庭地址", "D_Addr"},
                    {"邮政编码", "D_Yzbm"}, {"联系电话", "D_Telphone"}, {"入学时间", "D_Rsdate"}, {"备注", "D_Bz"}},
    };
    return layout;
}

// Thirteen inputs on rows 0 to 5. The class combo's source is written out in full: ClassTab's
// D_Bj, filtered by D_Nj equal to ComboBox1's value and refilled whenever ComboBox1 changes. The
// birthday and the enrolment date use date pickers. The address and the memo each span three
// cells.
const EntryDef &archiveEntryScreen()
{
    // Grades and classes are offered from the class register; the student's
    // sex is a free text box.
    static const EntryDef def{
        .className = "TDanganzjFrm",
        .caption = "学生档案增加",
        .table = "DanganTab",
        .clientSize = {555, 467},
        .inputs = {
            {.control = "ComboBox1", .caption = "年级：", .column = "D_Nj", .kind = InputKind::Combo,
             .source = {.table = "ClassTab", .column = "D_Nj", .ordered = true}, .row = 0},
            {.control = "ComboBox2", .caption = "班级：", .column = "D_Class", .kind = InputKind::Combo,
             .source = {.table = "ClassTab", .column = "D_Bj", .filters = {{"D_Nj", "ComboBox1"}}, .refillOn = "ComboBox1"},
             .row = 0},
            {.control = "Edit1", .caption = "学号：", .column = "D_Xh", .row = 0},
            {.control = "Edit2", .caption = "姓名：", .column = "D_Name", .row = 1},
            {.control = "Edit3", .caption = "性别：", .column = "D_Sex", .row = 1},
            {.control = "DateTimePicker1", .caption = "出生年月：", .column = "D_Birthday", .kind = InputKind::Date, .row = 1},
            {.control = "Edit4", .caption = "民族：", .column = "D_Mz", .row = 2},
            {.control = "Edit5", .caption = "籍贯：", .column = "D_Jg", .row = 2},
            {.control = "Edit6", .caption = "家庭地址：", .column = "D_Addr", .row = 3, .span = 3},
            {.control = "Edit7", .caption = "邮政编码：", .column = "D_Yzbm", .row = 4},
            {.control = "Edit8", .caption = "联系电话：", .column = "D_Telphone", .row = 4},
            {.control = "DateTimePicker2", .caption = "入学时间：", .column = "D_Rsdate", .kind = InputKind::Date, .row = 4},
            {.control = "Memo1", .caption = "备注：", .column = "D_Bz", .kind = InputKind::Memo, .row = 5, .span = 3},
        },
        .grid = {.columns = kArchiveGrid, .editable = false, .infoBackground = true},
        .navyCaptions = true,
        .countLabel = "Label13",
        .countSuffix = "  个学生",
        .totalLabel = "Label14",
        .successText = "学生档案增加成功！",
        .deleteQuestion = "您真的要删除这个学生的档案吗？",
        .report = archiveReport(),
    };
    // Returns the single static definition.
    return def;
}

const BrowseDef &archiveBrowseScreen()
{
    // A two-level tree, grade then class, over the same thirteen read-only columns.
    static const BrowseDef def{
        .className = "TDanganllFrm",
        .caption = "学生档案浏览",
        .table = "DanganTab",
        .clientSize = {760, 440},
        .levels = {"D_Nj", "D_Class"},
        .grid = {.columns = kArchiveGrid, .editable = false, .infoBackground = true},
    };
    return def;
}

// The query screen's grade and class lists read DanganTab itself rather than ClassTab.
const ConditionDef &archiveQueryScreen()
{
    // These are ordinary locals, but only the static's initializer reads them, and that runs on
    // the first call alone.
    const QString value = "Edit1", grade = "ComboBox2", klass = "ComboBox3";
    // There are nine kinds. Each one sets Label1 to name what the value box holds, and it also
    // sets Label2 and Label3 when it tests grade or class. A class condition always comes with the
    // grade condition. The query grid is editable, unlike the entry and browse grids. The modify
    // form has thirteen fields at three per row: rows of 3, 3, 3, 3 and 1. DBEdit11 and DBEdit12
    // are placed between birthday and address.
    static const ConditionDef def{
        .className = "TDangancxFrm",
        .caption = "学生档案查询",
        .table = "DanganTab",
        .clientSize = {640, 420},
        .fields = {
            {.control = value, .label = "Label1"},
            {.control = grade, .label = "Label2", .kind = InputKind::Combo,
             .source = {.table = "DanganTab", .column = "D_Nj", .ordered = true}},
            {.control = klass, .label = "Label3", .kind = InputKind::Combo,
             .source = {.table = "DanganTab", .column = "D_Class", .filters = {{"D_Nj", grade}}, .refillOn = grade}},
        },
        .kinds = {
            {.text = "按学号查询", .captions = {{"Label1", "学号："}}, .conditions = {{"D_Xh", value}}},
            {.text = "按姓名查询", .captions = {{"Label1", "姓名："}}, .conditions = {{"D_Name", value}}},
            {.text = "按性别查询", .captions = {{"Label1", "性别："}}, .conditions = {{"D_Sex", value}}},
            {.text = "按年级、学号查询",
             .captions = {{"Label1", "学号："}, {"Label2", "年级："}},
             .conditions = {{"D_Xh", value}, {"D_Nj", grade}}},
            // This kind's class caption ends in an ASCII colon.
            {.text = "按班级、学号查询",
             .captions = {{"Label1", "学号："}, {"Label2", "年级："}, {"Label3", "班级:"}},
             .conditions = {{"D_Xh", value}, {"D_Nj", grade}, {"D_Class", klass}}},
            {.text = "按年级、姓名查询",
             .captions = {{"Label1", "姓名："}, {"Label2", "年级："}},
             .conditions = {{"D_Name", value}, {"D_Nj", grade}}},
            {.text = "按班级、姓名查询",
             .captions = {{"Label1", "姓名："}, {"Label2", "年级："}, {"Label3", "班级："}},
             .conditions = {{"D_Name", value}, {"D_Nj", grade}, {"D_Class", klass}}},
            {.text = "按年级、性别查询",
             .captions = {{"Label1", "性别："}, {"Label2", "年级："}},
             .conditions = {{"D_Sex", value}, {"D_Nj", grade}}},
            {.text = "按班级、性别查询",
             .captions = {{"Label1", "性别："}, {"Label2", "年级："}, {"Label3", "班级："}},
             .conditions = {{"D_Sex", value}, {"D_Nj", grade}, {"D_Class", klass}}},
        },
        .grid = {.columns = kArchiveGrid, .editable = true, .infoBackground = true},
        .modify = {
            .className = "TDanganXGFrm",
            .caption = "学生档案修改",
            .clientSize = {640, 460},
            .fields = {
                {.control = "DBEdit1", .column = "D_Xh", .caption = "学号："},
                {.control = "DBEdit2", .column = "D_Name", .caption = "姓名："},
                {.control = "DBEdit3", .column = "D_Sex", .caption = "性别："},
                {.control = "DBEdit4", .column = "D_Nj", .caption = "年级："},
                {.control = "DBEdit5", .column = "D_Class", .caption = "班级："},
                {.control = "DBEdit6", .column = "D_Birthday", .caption = "出生年月："},
                {.control = "DBEdit11", .column = "D_Mz", .caption = "民族："},
                {.control = "DBEdit12", .column = "D_Jg", .caption = "籍贯："},
                {.control = "DBEdit7", .column = "D_Addr", .caption = "家庭地址："},
                {.control = "DBEdit8", .column = "D_Yzbm", .caption = "邮政编码："},
                {.control = "DBEdit9", .column = "D_Telphone", .caption = "联系电话："},
                {.control = "DBEdit10", .column = "D_Rsdate", .caption = "入学时间："},
                {.control = "DBMemo1", .column = "D_Bz", .caption = "备注：", .memo = true},
            },
            .grid = {.columns = {{"D_Xh"}, {"D_Name"}, {"D_Sex"}, {"D_Nj"}, {"D_Class"}, {"D_Birthday"}, {"D_Addr"},
                                 {"D_Yzbm"}, {"D_Telphone"}, {"D_Rsdate"}, {"D_Bz"}},
                     .editable = false,
                     .infoBackground = true},
            .navyCaptions = true,
            .question = "您真的要修改学生档案吗？",
            .successText = "学生档案修改成功!",
            .fieldsPerRow = 3,
        },
        .report = archiveReport(),
    };
    // Every call returns this one static.
    return def;
}

} // namespace modules
