/*
 * Checks spreadsheet rows field by field against a Mapping and turns passing values into their
 * stored form. RowChecker is built once per mapping and precomputes, for each target field, the
 * sheet column that fills it and the indexes of the grade and class fields. check() runs valueOf
 * on each field and appends one Rejection per fault. A grade and class unknown to the register is
 * refused only when the row has no other fault. checkRows walks every data row, splits rows into
 * good values or rejections, and collects the classes to add when createClasses is set.
 */
#include "tools/sheetimport/rowchecks.h"

#include "data/schema.h"
#include "modules/grades/graderules.h"
#include "tools/sheetimport/sheetdates.h"

namespace sheetimport {

namespace {

using namespace Qt::StringLiterals;

// Checked values never hold a newline, because valueOf refuses control characters, so the key
// splits back into one grade and one class without ambiguity.
QString classKey(const QString &grade, const QString &klass) { return grade + u'\n' + klass; }

// QChar::Other_Control covers tabs, line feeds and carriage returns, the usual stray characters in
// pasted cells.
bool hasControlCharacter(const QString &text)
{
    for (const QChar c : text)
        if (c.category() == QChar::Other_Control)
            return true;
    return false;
}

// Spreadsheet cells often carry stray blanks (full-width ones too) around
// the value; they are not part of it.
QString trimmed(const QString &text)
{
    qsizetype from = 0, to = text.size();
    while (from < to && (text.at(from).isSpace() || text.at(from) == QChar(0x3000)))
        ++from;
    while (to > from && (text.at(to - 1).isSpace() || text.at(to - 1) == QChar(0x3000)))
        --to;
    return text.mid(from, to - from);
}

} // namespace

// A field is missing when it is required and no sheet column was matched to its column name.
QStringList missingFields(const Mapping &mapping)
{
    QStringList missing;
    for (const auto &f : mapping.target->fields)
        if (f.required && !mapping.columns.contains(f.column))
            missing << f.caption();
    return missing;
}

// Entries without exactly a grade and a class are ignored.
QSet<QString> classKeys(const std::vector<QStringList> &gradeAndClass)
{
    QSet<QString> keys;
    for (const auto &pair : gradeAndClass)
        if (pair.size() == 2)
            keys.insert(classKey(pair[0], pair[1]));
    return keys;
}

// The mapping and the class set are held by reference, so both must outlive the checker. indexOf
// gives the first sheet column mapped to each field, or -1 when none is.
RowChecker::RowChecker(const Mapping &mapping, const QSet<QString> &knownClasses)
    : m_mapping(mapping), m_known(knownClasses)
{
    const SheetTarget &target = *mapping.target;
    for (const auto &f : target.fields)
        m_sheetColumn.push_back(int(mapping.columns.indexOf(f.column)));
    // These are -1 for a target with no grade or class column, such as the class register, which
    // turns the class check off.
    m_grade = target.fieldIndex(target.gradeColumn);
    m_class = target.fieldIndex(target.classColumn);
}

// Steps run in order: trim, the empty check, control characters, then the rule. An empty optional
// field returns "" with no fault. Only Text values reach the width check, because every other rule
// returns from its case.
QString RowChecker::valueOf(const TargetField &field, const sheets::SheetCell &cell, QString *fault) const
{
    const QString value = trimmed(cell.text);
    if (value.isEmpty()) {
        if (field.required)
            *fault = u"“%1”不能为空。"_s.arg(field.caption());
        return value;
    }
    if (hasControlCharacter(value)) {
        *fault = u"“%1”含有控制字符（如换行、制表符），不能保存。"_s.arg(field.caption());
        return value;
    }
    switch (field.rule) {
    case Rule::Date: {
        // The date is read from the cell itself, not the trimmed text, so date-typed and numeric
        // cells are interpreted by their kind.
        const QDate day = dateOf(cell);
        if (!day.isValid()) {
            *fault = u"“%1”的“%2”不是有效的日期（可写作 2005-09-01、2005/9/1、2005年9月1日 或表格的日期）。"_s.arg(field.caption(), value);
            return value;
        }
        // Valid dates are stored as yyyy-MM-dd whatever form the sheet used.
        return day.toString(Qt::ISODate);
    }
    case Rule::Sex:
        if (value != u"男"_s && value != u"女"_s)
            *fault = u"“%1”只能是“男”或“女”，表中是“%2”。"_s.arg(field.caption(), value);
        return value;
    case Rule::Score: {
        const auto score = grades::scoreOf(value);
        if (!score) {
            *fault = u"“%1”的“%2”不是不小于 0 的整数。"_s.arg(field.caption(), value);
            return value;
        }
        return QString::number(*score);
    }
    case Rule::Text:
        break;
    }
    const data::ColumnDef *def = data::schema::findColumn(m_mapping.target->table, field.column);
    // The width counts characters through data::schema::characterCount. A column without a schema
    // entry or with width 0 has no length limit.
    if (def && def->width > 0 && data::schema::characterCount(value) > def->width)
        *fault = u"“%1”过长：最多 %2 个字符，表中有 %3 个。"_s.arg(field.caption())
                     .arg(def->width)
                     .arg(data::schema::characterCount(value));
    return value;
}

std::vector<QString> RowChecker::check(const sheets::SheetRow &row, std::vector<Rejection> *faults) const
{
    const SheetTarget &target = *m_mapping.target;
    std::vector<QString> values(target.fields.size());
    // Stands in for fields that have no sheet column or that lie past the end of a short row, so
    // those read as empty.
    static const sheets::SheetCell empty;
    // The starting size shows whether this row added faults, since *faults also holds earlier
    // rows' rejections.
    const size_t before = faults->size();
    for (size_t i = 0; i < target.fields.size(); ++i) {
        const int column = m_sheetColumn[i];
        const sheets::SheetCell &cell = column >= 0 && size_t(column) < row.cells.size() ? row.cells[size_t(column)] : empty;
        QString fault;
        values[i] = valueOf(target.fields[i], cell, &fault);
        if (!fault.isEmpty()) {
            // The fault is labelled with the sheet's header when there is one, otherwise with the
            // field's caption.
            const QString header = column >= 0 ? m_mapping.headers.value(column) : QString();
            faults->push_back({row.number, header.isEmpty() ? target.fields[i].caption() : header, fault});
        }
    }
    // The class lookup needs every field clean, so a bad grade or class value is reported once
    // rather than again as an unknown class. It is skipped when new classes may be created.
    if (faults->size() == before && m_grade >= 0 && m_class >= 0 && !m_mapping.createClasses &&
        !m_known.contains(classKey(values[size_t(m_grade)], values[size_t(m_class)])))
        faults->push_back({row.number, m_mapping.headers.value(m_sheetColumn[size_t(m_class)]),
                           u"班级登记中没有“%1”的“%2”（可先增加这个班级，或勾选“班级登记中没有的班级随同导入”）。"_s.arg(
                               values[size_t(m_grade)], values[size_t(m_class)])});
    return values;
}

// Row index 0 is the header row and is skipped. progress is called every 2000 rows; with 4500 rows
// it is called at 2000 and 4000, and never for smaller sheets.
CheckedRows checkRows(const sheets::Sheet &sheet, const Mapping &mapping, const QSet<QString> &knownClasses,
                      const std::function<bool(qint64, qint64)> &progress)
{
    CheckedRows out;
    const RowChecker checker(mapping, knownClasses);
    const SheetTarget &target = *mapping.target;
    const int grade = target.fieldIndex(target.gradeColumn);
    const int klass = target.fieldIndex(target.classColumn);
    QSet<QString> added;
    const qint64 total = qint64(sheet.rows.size());
    for (qint64 r = 1; r < total; ++r) {
        if (progress && r % 2000 == 0 && !progress(r, total))
            throw sheets::ReadCancelled();
        const size_t before = out.rejections.size();
        std::vector<QString> values = checker.check(sheet.rows[size_t(r)], &out.rejections);
        // Any rejection added for this row counts the row as rejected once, however many faults it
        // has.
        if (out.rejections.size() != before) {
            ++out.rejectedRows;
            continue;
        }
        if (grade >= 0 && klass >= 0 && mapping.createClasses) {
            const QString key = classKey(values[size_t(grade)], values[size_t(klass)]);
            // added keeps two rows naming the same new class from listing that class twice in
            // newClasses.
            if (!knownClasses.contains(key) && !added.contains(key)) {
                added.insert(key);
                out.newClasses.push_back({values[size_t(grade)], values[size_t(klass)]});
            }
        }
        out.good.push_back(std::move(values));
        // goodRows runs parallel to good: entry i is the sheet row number of values i.
        out.goodRows.push_back(sheet.rows[size_t(r)].number);
    }
    return out;
}

} // namespace sheetimport
