#pragma once
// Screens as data. A record module describes its entry, browse, query and
// modify screens with these rows (C++20 designated initializers); the generic
// screens of this folder build the controls, lists, grids and handlers from
// them. Control and label names are the ones the tests look for.
#include "charts/chartdef.h"
#include "screens/report.h"

#include <QDate>
#include <QHash>
#include <QSize>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace data { class Database; }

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

// Term: an editable drop-down box of the office's terms (screens/termlist.h).
enum class InputKind { Line, Memo, Date, Combo, Term };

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

// Computed inputs of an entry screen (the payment boxes):
// - startText / currentUser: the text the box has on opening and again after
//   each "增 加" (the operator box starts with the logged-in user's name);
// - readOnly, startsDisabled: the box cannot be typed in / is disabled until a
//   look-up enables it (and again after each "增 加");
// - unit: a label after the box ("元");
// - resetOn: picking one of these boxes puts the starting text back;
// - lookUp: picking the box `on` reads the first value of a column from the
//   store into this box (the fee due is the standard's "合计" row);
// - computed: the box is recomputed whenever one of its `from` boxes changes,
//   by a rule of the module (arrears from the due and paid amounts); a
//   computed box is read only;
// - number: "增 加" refuses a text that is not a number, naming the box.
struct FixedFilter {
    QString column;
    QString value;
};

struct LookUp {
    QString on;                          // the drop-down box whose pick runs the look-up
    QString table;
    QString column;
    std::vector<SourceFilter> filters = {}; // column = the named box's text
    std::vector<FixedFilter> fixed = {};    // column = value
    QString missingText = {};            // told with the caption "错误提示" when nothing is found
    QStringList enables = {};            // inputs enabled when a value is found
};

struct Computed {
    QStringList from;                    // the boxes whose texts the rule gets, in order
    // The new text; an empty text when the inputs give no value (a box that is not a number).
    std::function<QString(const QStringList &texts, data::Database &db)> rule = {};
};

// An input of an entry screen.
struct InputDef {
    QString control;              // Edit1, Memo1, DateTimePicker1, ComboBox2
    QString caption;              // its caption label's text, e.g. "年级："
    QString column = {};          // column "增 加" writes (empty: none)
    InputKind kind = InputKind::Line;
    QStringList items = {};       // fixed items of a drop-down box (sex list, ...)
    ValueSource source = {};      // items read from the database (empty table: none)
    int row = 0;                  // layout row, top to bottom
    int span = 1;                 // caption/field pairs it covers in its row
    QString label = {};           // caption label's objectName (default: derived from the control)
    QString group = {};           // a framed group box of this title holds it (a group's inputs are consecutive)
    // Computed inputs (see above).
    QString startText = {};
    bool currentUser = false;
    bool readOnly = false;
    bool startsDisabled = false;
    QString unit = {};            // its label is named control + "Unit"
    QStringList resetOn = {};
    LookUp lookUp = {};
    Computed computed = {};
    bool number = false;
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
    // The columns naming the record a new row is computed from (a payment's
    // student: its accumulated arrears sum the earlier payments). "增 加" then
    // computes the computed inputs afresh and stores the row as one unit under
    // that record's lock, so two desks adding at once both count.
    QStringList recordKey = {};
    QString addButton = QStringLiteral("Button1");
    QString printButton = QStringLiteral("Button2");
    QString deleteButton = QStringLiteral("Button3");
    QString exitButton = QStringLiteral("Button4");
    report::ReportLayout report;
};

// A term grid (screens/pivot.h): rows of (key, column name, value) shown as
// one row per key and one column per column name.
struct PivotDef {
    QStringList keyColumns;  // the columns that make one grid row, e.g. X_Nj, X_Class, X_Xq
    QStringList keyCaptions; // their titles, e.g. "年级", "班级", "学期"
    QString nameColumn;      // the column whose texts become column titles (X_Fylx)
    QString valueColumn;     // the column whose texts fill the cells (X_Xf)
    QStringList lastNames;   // column names put last in this order when they occur ("合计")
    // Reports of the grid: spreadsheet window caption and title. In the title
    // "{kind}" stands for the chosen kind and "{ComboBox2}" etc. for a box's text.
    QString reportCaption = {};
    QString reportTitle = {};
    // Query screens: the screen "修 改" opens (by class name); it works on its own,
    // or starts on the current grid row when it is a ui::PivotRowTaker (pivot.h).
    QString modifyScreen = {};
    // What one found row brings into the grid whole: the rows sharing these
    // columns (default: keyColumns). The grade statistics bring every sheet of
    // a selected student, one grid row per term.
    QStringList groupColumns = {};
    // The report's order of the key columns, by caption (default: the grid's).
    QStringList reportKeyOrder = {};

    bool isSet() const { return !nameColumn.isEmpty(); }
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
    PivotDef pivot = {};          // set: the node's rows as a term grid (StringGrid1) instead of DBGrid1
};

// A condition field of a query or statistics screen: a value box or a
// drop-down box with its caption label.
struct ConditionField {
    QString control;              // Edit1, ComboBox2, ...
    QString label;                // Label1, ...
    QString caption = QStringLiteral("条件：");  // design caption
    InputKind kind = InputKind::Line;           // Line or Combo
    QStringList items = {};
    ValueSource source = {};
    bool alwaysEnabled = false;   // never disabled by a kind
};

// How a condition tests its column.
enum class Match {
    Equals,    // column = the box's text (an empty box is the empty text)
    ZeroOrNot, // "否": column = "0"; "是": column <> "0"; any other text runs nothing
    PositiveOrNot, // by value: "是": column > 0; "否": column <= 0 ("0.00" is 0); any other text runs nothing
    Compare,   // column <op> the box's text, op from the operator box; compared as numbers
    Fixed,     // column = value, whatever the boxes hold
};

// One term of a kind's statement.
struct Condition {
    QString column;
    QString control = {};         // the box whose text is compared
    Match match = Match::Equals;
    QString operatorControl = {}; // Compare: the box holding ">", "<", "=", ">=", "<=" or "<>"
    QString value = {};           // Fixed: the value compared
    bool wholeNumber = false;     // Compare: the box must hold a whole number (scores)
};

struct LabelCaption {
    QString label;
    QString caption;
};

// A query or statistics kind: its entry in the kind list, the captions it
// sets, and the conditions in statement order. The fields named by the
// conditions (and by alsoEnable) are enabled with their labels, every other
// field is disabled (keeping its text).
struct ConditionKind {
    QString text;
    std::vector<LabelCaption> captions = {};
    std::vector<Condition> conditions = {};
    QStringList alsoEnable = {};
    QString emptyText = {};       // the screen's text when nothing is found
};

struct ModifyField {
    QString control;              // DBEdit1 ... or DBMemo1
    QString column;               // empty: a box bound to no column
    QString caption;
    bool memo = false;
    QString label = {};
    QString group = {};    // neighbouring fields of one group sit in a frame with this caption
    bool readOnly = false; // shown, never typed: the row's rule computes it
};

// Rows that depend on other rows (a payment's arrears on the student's
// earlier payments) are stored by their module's rule, as one unit of work,
// rather than field by field. Box texts are keyed by column, or by control
// for a box bound to no column; stored texts by column.
struct RowStore {
    using Texts = QHash<QString, QString>;
    // The texts of the boxes bound to no column, from the row as stored.
    std::function<Texts(const Texts &stored)> unboundTexts = {};
    // Stores the row; returns the refusal (nothing written), empty when stored.
    std::function<QString(data::Database &db, qint64 rowid, const Texts &stored, const Texts &boxes)> store = {};
};

// The modify screen a query screen opens on its result.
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
    RowStore rowStore = {}; // empty: the changed fields are written as typed
    QString modifyCaption = QStringLiteral("修 改"); // Button1
    QString exitCaption = QStringLiteral("退 出");   // Button2
};

// What makes a condition screen a query screen or a statistics screen: its
// button, its messages and captions, and which buttons it has.
struct ConditionRole {
    QString runCaption = QStringLiteral("查 询");
    QString messageCaption = QStringLiteral("查询提示");
    QString foundText = QStringLiteral("查到满足条件的%1条信息！");
    QString emptyText = QStringLiteral("没有查找满足条件信息！");
    QString refusalText = QStringLiteral("没有可打印的查询结果！");
    QString kindCaption = QStringLiteral("查询类别：");
    QString runButton = QStringLiteral("Button1");
    QString modifyButton = QStringLiteral("Button2"); // empty: no "修 改"
    QString printButton = QStringLiteral("Button3");
    QString exitButton = QStringLiteral("Button4");
    bool tellsCount = true;       // false: only an empty result is told (the grade statistics)
    bool printFromStart = false;  // "打 印" enabled before the first run
    bool printsEmpty = false;     // a term grid's "打 印" writes title and header even for no rows
};

// "查 询", "修 改", "打 印", "退 出"; the kind box captioned as the screen calls it.
ConditionRole queryRole(const QString &kindCaption = QStringLiteral("查询类别："));
// "统 计", "打 印" (Button2), "退 出" (Button3 unless given); the screen's own refusal texts.
ConditionRole statisticsRole(const QString &nothingCounted, const QString &printRefused,
                             const QString &exitButton = QStringLiteral("Button3"));

// A condition screen: query (with its modify screen) or statistics.
struct ConditionDef {
    QString className;
    QString caption;
    QString table;
    QSize clientSize;
    ConditionRole role = {};
    std::vector<ConditionField> fields;
    std::vector<ConditionKind> kinds;
    GridDef grid;
    ModifyDef modify = {};        // empty className: none
    report::ReportLayout report;
    QString kindLabel = {};       // default: the label after the condition labels
    QStringList clearAfterQuery = {};
    int fieldsPerRow = 3;
    PivotDef pivot = {};          // set: the found groups as a term grid (StringGrid1) instead of DBGrid1
    // Statistics screens: the charts of the "图表" page beside the grid, the
    // first drawn unless another is picked; "打 印" adds the picked one to the report.
    std::vector<charts::ChartDef> charts = {};
};

// The grade list of a screen (distinct grades of a table, ascending) and the
// class cascade that refills from the grade box.
ValueSource gradeList(const QString &table, const QString &gradeColumn);
ValueSource classCascade(const QString &table, const QString &classColumn, const QString &gradeColumn,
                         const QString &gradeControl = QStringLiteral("ComboBox2"));

// The fixed list of the sex boxes.
const QStringList &sexList();

} // namespace ui
