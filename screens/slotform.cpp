/*
 * Builds count label/box pairs in a grid, perRow pairs to a row, all disabled at first.
 * readCaptions queries the captions and hands them to showCaptions, which enables the first m_used
 * pairs with them. captions(), values() and clearUsed() act only on those m_used pairs, and
 * disableAll sets m_used back to zero.
 */
#include "screens/slotform.h"

#include "data/query.h"
#include "screens/messages.h"
#include "screens/screenparts.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace ui {

SlotForm::SlotForm(SlotFormDef def, QWidget *parent) : QWidget(parent), m_def(std::move(def))
{
    auto *layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setHorizontalSpacing(6);
    layout->setVerticalSpacing(4);
    // A perRow of zero or less counts as one, so the division and remainder below never see zero.
    const int perRow = std::max(1, m_def.perRow);
    for (int n = 1; n <= m_def.count; ++n) {
        // Built in the parent screen, so that the names are found there.
        auto *box = qobject_cast<QLineEdit *>(createInput(InputKind::Line, m_def.boxPrefix + QString::number(n), {}, this));
        QLabel *label = createCaption(m_def.caption, m_def.labelPrefix + QString::number(n), box, CaptionColour::Plain, this);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // Each pair takes two columns: with perRow 5, pair 7 lands in row 1, label column 2, box
        // column 3.
        const int row = (n - 1) / perRow, col = ((n - 1) % perRow) * 2;
        layout->addWidget(label, row, col);
        layout->addWidget(box, row, col + 1);
        m_boxes << box;
        m_labels << label;
    }
    // Only the box columns (the odd ones) take extra width.
    for (int c = 0; c < perRow; ++c)
        layout->setColumnStretch(c * 2 + 1, 1);
    disableAll();
}

int SlotForm::readCaptions(data::Database &db, const QHash<QString, QString> &filterTexts)
{
    data::Query query{.table = m_def.table};
    for (const SourceFilter &f : m_def.filters)
        query.filters.push_back({.column = f.column, .value = filterTexts.value(f.control)});
    return showCaptions(data::columnValues(db, query, m_def.column));
}

int SlotForm::readFittingCaptions(QWidget *screen, data::Database &db, const QHash<QString, QString> &filterTexts,
                                  const std::function<QString(int)> &tooMany, const QString &caption)
{
    int count = -1;
    // guarded returns false when the read failed; -1 is returned then.
    if (!guarded(screen, [&] { count = readCaptions(db, filterTexts); }))
        return -1;
    if (count > m_def.count) {
        disableAll();
        inform(screen, tooMany(count), caption);
        return -1;
    }
    return count;
}

int SlotForm::showCaptions(const QStringList &captions)
{
    disableAll();
    // With 12 captions and 10 pairs, m_used becomes 10 but 12 is returned, which
    // readFittingCaptions uses to refuse the overflow.
    m_used = std::min(int(captions.size()), m_def.count);
    for (int i = 0; i < m_used; ++i) {
        setCaption(m_labels[i], captions[i]);
        m_labels[i]->setEnabled(true);
        m_boxes[i]->setEnabled(true);
    }
    return int(captions.size());
}

void SlotForm::disableAll()
{
    m_used = 0;
    for (int i = 0; i < m_boxes.size(); ++i) {
        m_boxes[i]->setEnabled(false);
        m_labels[i]->setEnabled(false);
    }
}

QStringList SlotForm::captions() const
{
    QStringList all;
    for (int i = 0; i < m_used; ++i)
        all << m_labels[i]->text();
    return all;
}

QStringList SlotForm::values() const
{
    QStringList all;
    for (int i = 0; i < m_used; ++i)
        all << m_boxes[i]->text();
    return all;
}

void SlotForm::setValues(const QStringList &values)
{
    // Writes from the first box onward whatever m_used is, stopping at the shorter of values and
    // boxes.
    for (int i = 0; i < values.size() && i < m_boxes.size(); ++i)
        m_boxes[i]->setText(values[i]);
}

void SlotForm::clearUsed()
{
    for (int i = 0; i < m_used; ++i)
        m_boxes[i]->clear();
}

} // namespace ui
