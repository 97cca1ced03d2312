#pragma once
// A form of up to N caption/box pairs (Label1/Edit1 ... LabelN/EditN) whose
// captions are read from the store when the operator makes a choice: the ten
// fee boxes of a fee standard (captions: the fee types the class has for the
// term) and the twelve score boxes of a score sheet (captions: the courses).
//
// How a screen uses it: build one with a SlotFormDef and add it to a layout.
// When the choice is made, call readCaptions() with the texts of the boxes the
// source filters name (or showCaptions() with captions of your own): the first
// n pairs get the captions and are enabled, the others are disabled and keep
// their texts. showCaptions() returns how many captions there were, so a
// screen can refuse more than it has boxes for. values() / captions() give the
// pairs in use, in order, for writing one row per pair.
#include "screens/screendefs.h"

#include <QHash>
#include <QWidget>
#include <functional>

class QLabel;
class QLineEdit;

namespace data { class Database; }

namespace ui {

struct SlotFormDef {
    int count = 10;                              // pairs
    QString boxPrefix = QStringLiteral("Edit");  // Edit1 ... EditN
    QString labelPrefix = QStringLiteral("Label");
    QString caption;                             // the caption before a choice, e.g. "费用："
    int perRow = 5;                              // pairs side by side; numbered left to right, top to bottom
    // Where the captions come from: every row of the table that the filters
    // select (column = the text of the box named), in stored order, repeats kept.
    QString table = {};
    QString column = {};
    std::vector<SourceFilter> filters = {};
};

class SlotForm : public QWidget {
public:
    SlotForm(SlotFormDef def, QWidget *parent);

    // Reads the captions from the store (box texts by control name); returns how many there are.
    int readCaptions(data::Database &db, const QHash<QString, QString> &filterTexts);
    // readCaptions in the screen's guard (a store error is told there). More
    // captions than pairs disables them all and tells tooMany(count) as an
    // error with the given caption. Returns the count, or -1 on either.
    int readFittingCaptions(QWidget *screen, data::Database &db, const QHash<QString, QString> &filterTexts,
                            const std::function<QString(int count)> &tooMany, const QString &caption);
    // The first pairs take the captions and are enabled; the rest are disabled.
    // Returns the number of captions (more than count when they do not fit).
    int showCaptions(const QStringList &captions);
    void disableAll();

    int used() const { return m_used; }
    QStringList captions() const; // of the pairs in use
    QStringList values() const;   // texts of the boxes in use
    void setValues(const QStringList &values); // into the first boxes
    void clearUsed();
    QLineEdit *box(int n) const { return m_boxes.value(n - 1); }   // 1-based
    QLabel *label(int n) const { return m_labels.value(n - 1); }
    const SlotFormDef &definition() const { return m_def; }

private:
    const SlotFormDef m_def;
    QList<QLineEdit *> m_boxes;
    QList<QLabel *> m_labels;
    int m_used = 0;
};

} // namespace ui
