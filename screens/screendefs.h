#pragma once
// Screens as data. A record module describes its entry, browse, query and
// modify screens with these rows (C++20 designated initializers); the generic
// screens of this folder build the controls, lists, grids and handlers from
// them. Control and label names are the ones the tests look for.
#include "screens/report.h"

#include <QDate>
#include <QSize>
#include <QString>
#include <QStringList>
#include <vector>

namespace ui {

// One grid column: a field of the data set and its title (empty: the
// caption the schema gives the column).
struct GridColumn {
    QString field;
    QString caption = {};
};

struct GridDef {
    std::vector<GridColumn> columns;
    bool editable = false;        // cells change in place; a row is stored when the operator leaves it
    bool infoBackground = false;  // the pale tooltip background of the class and archive grids
};

enum class InputKind { Line, Memo, Date, Combo };

// A column of another input that narrows a value list (the grade for the
// class cascade, grade and class for the student numbers, ...).
struct SourceFilter {
    QString column;
    QString control;
};

// The distinct values of one column, read from the database into a
// drop-down box. Without filters the list is read when the screen opens;
// with filters it is read again each time the operator picks an entry in
// the refillOn box.
struct ValueSource {
    QString table;
    QString column;
    std::vector<SourceFilter> filters = {};
    bool ordered = false;         // ascending, as the grade lists are
    QString refillOn = {};
    bool firstValueOnly = false;  // put the first value into the box's text (name look-up)
};

// An input of an entry screen.
struct InputDef {
    QString control;              // Edit1, Memo1, DateTimePicker1, ComboBox2
    QString caption;              // its caption label's text, e.g. "年级："
    QString column = {};          // column "增 加" writes (empty: none)
    InputKind kind = InputKind::Line;
    QStringList items = {};       // fixed items of a drop-down box (term list, sex list, ...)
    ValueSource source = {};      // items read from the database (empty table: none)
    int row = 0;                  // layout row, top to bottom
    int span = 1;                 // caption/field pairs it covers in its row
    QString label = {};           // caption label's objectName (default: derived from the control)
};

struct EntryDef {
    QString className;
    QString caption;
    QString table;
    QSize clientSize;
    std::vector<InputDef> inputs;
    GridDef grid;
    bool navyCaptions = false;
    QString countLabel = {};      // objectName of the count label; empty: the screen shows no count
    QString countSuffix = {};     // "  个学生"
    QString totalLabel = {};      // objectName of the fixed "总和：" caption
    QString successText;
    QString deleteQuestion;
    QString addButton = QStringLiteral("Button1");
    QString printButton = QStringLiteral("Button2");
    QString deleteButton = QStringLiteral("Button3");
    QString exitButton = QStringLiteral("Button4");
    QDate pickerDate = QDate(2003, 8, 17);
    report::ReportLayout report;
};

// A browse tree: two or three levels of distinct values of the table, and the
// records of the clicked node's path in a read-only grid.
struct BrowseDef {
    QString className;
    QString caption;
    QString table;
    QSize clientSize;
    QStringList levels;           // e.g. D_Nj, D_Class (two levels) or B_Nj, B_Class, B_Xq
    GridDef grid;
    int firstListedLevel = 0;     // clicks on nodes above this level leave the grid as it is
};

// A condition field of a query screen: a value box or a drop-down box with its caption label.
struct ConditionField {
    QString control;              // Edit1, ComboBox2, ...
    QString label;                // Label1, ...
    QString caption = QStringLiteral("条件：");  // design caption
    InputKind kind = InputKind::Line;           // Line or Combo
    QStringList items = {};
    ValueSource source = {};
};

// "column = text of control", one term of a query statement.
struct Condition {
    QString column;
    QString control;
};

struct LabelCaption {
    QString label;
    QString caption;
};

// A query kind: its entry in the kind list, the captions it sets, and the
// conditions in statement order. The fields named by the conditions (and by
// alsoEnable) are enabled with their labels, every other field disabled.
struct QueryKind {
    QString text;
    std::vector<LabelCaption> captions;
    std::vector<Condition> conditions;
    QStringList alsoEnable = {};
    QString emptyText = {};       // the screen's text when empty
};

struct ModifyField {
    QString control;              // DBEdit1 ... or DBMemo1
    QString column;
    QString caption;
    bool memo = false;
    QString label = {};
};

struct ModifyDef {
    QString className;
    QString caption;
    QSize clientSize;
    std::vector<ModifyField> fields;
    GridDef grid;
    bool navyCaptions = false;
    QString question;
    QString successText;
    int fieldsPerRow = 2;
};

struct QueryDef {
    QString className;
    QString caption;
    QString table;
    QSize clientSize;
    std::vector<ConditionField> fields;
    std::vector<QueryKind> kinds;
    GridDef grid;
    ModifyDef modify;
    report::ReportLayout report;
    QString kindCaption = QStringLiteral("查询类别：");
    QString kindLabel = {};       // default: the label after the condition labels
    QString emptyText = QStringLiteral("没有查找满足条件信息！");
    QString refusalText = QStringLiteral("没有可打印的查询结果！");
    QStringList clearAfterQuery = {};
    int fieldsPerRow = 3;
    QString queryButton = QStringLiteral("Button1");
    QString modifyButton = QStringLiteral("Button2");
    QString printButton = QStringLiteral("Button3");
    QString exitButton = QStringLiteral("Button4");
};

// The fixed lists of the drop-down boxes.
const QStringList &termList();
const QStringList &sexList();

} // namespace ui
