#pragma once
// Statistics screens as data. A module describes each of its statistics
// screens with one Descriptor: table, kinds (caption, labels they set, boxes
// they enable, conditions in statement order), grid, texts and report. The
// generic screen in statisticsscreen.h builds the controls and handlers from it.
#include "screens/report.h"

#include <QSize>
#include <QString>
#include <QStringList>
#include <array>
#include <vector>

namespace ui::stats {

// The condition boxes, each with its caption label of the same number:
// Value = Edit1/Label1, Grade = ComboBox2/Label2, Class = ComboBox3/Label3,
// Term = ComboBox4/Label4 (the term list), Choice = ComboBox5/Label5 (a fixed
// list of the module: awards, arrears yes/no).
enum class Field { Value, Grade, Class, Term, Choice };

// How a condition tests its column.
enum class Match {
    Equals,        // column = the box's text (an empty box is the empty text)
    ZeroOrNot,     // "否": column = "0"; "是": column <> "0"; any other text runs nothing
};

struct Condition {
    QString column;
    Field field = Field::Value;
    Match match = Match::Equals;
};

// A caption a kind gives one of the labels (label 1..5).
struct Caption {
    int label;
    QString text;
};

struct Kind {
    QString name;                      // "按性别、年级统计"
    std::vector<Caption> captions;     // labels it re-captions; others keep theirs
    std::vector<Field> enabled;        // boxes it enables with their labels; the rest are disabled
    std::vector<Condition> conditions; // in statement order; none selects the whole table
};

// The optional fifth box (ComboBox5).
struct ChoiceBox {
    QStringList items;
};

struct GridColumn {
    QString field;
    QString caption;
};

struct Descriptor {
    QString className;                 // TDangantjFrm
    QString caption;                   // window caption
    QSize clientSize = {640, 460};
    QString table;
    // The grade list and class cascade: distinct values of these columns of the table.
    QString gradeColumn;
    QString classColumn;
    QString kindCaption = QStringLiteral("统计类型：");
    QString kindLabelName = QStringLiteral("Label6");
    // Design captions of Label1..Label5.
    std::array<QString, 5> labelCaptions = {QStringLiteral("条件："), QStringLiteral("条件："), QStringLiteral("条件："),
                                            QStringLiteral("学期："), QStringLiteral("条件：")};
    bool termBox = false;
    std::vector<ChoiceBox> choice = {}; // at most one
    std::vector<Kind> kinds;
    std::vector<GridColumn> grid;
    bool gridEditable = true;
    bool infoBackground = false;       // the pale tooltip background of the class and archive grids
    QString nothingCounted;            // caption "统计提示"
    QString printRefused;              // caption "打印提示"
    report::ReportLayout report;
    QString exitButton = QStringLiteral("Button3");
};

// "统计分析满足条件的3条信息！"
QString countMessage(int rows);

} // namespace ui::stats
