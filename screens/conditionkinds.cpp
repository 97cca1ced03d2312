/*
 * Builds the common parts of a condition screen: the standard field list and three ready-made
 * kinds. Each kind's conditions read the value box and, in turn, the grade box and the class box
 * that the standard fields define. The captions a kind carries are set on the labels named here
 * when that kind is picked, so Label1 to Label3 take their text from the kind and not from the
 * field list.
 */
#include "screens/conditionkinds.h"

namespace ui::kinds {

std::vector<ConditionField> standardFields(const QString &table, const QString &gradeColumn, const QString &classColumn, bool termBox)
{
    // The class list is filtered by the grade box and is refilled whenever a grade is picked
    // there, so its entries belong to the chosen grade.
    std::vector<ConditionField> fields{
        {.control = kValue, .label = QStringLiteral("Label1")},
        {.control = kGrade, .label = QStringLiteral("Label2"), .kind = InputKind::Combo, .source = gradeList(table, gradeColumn)},
        {.control = kClass, .label = QStringLiteral("Label3"), .kind = InputKind::Combo,
         .source = classCascade(table, classColumn, gradeColumn, kGrade)},
    };
    // Only term screens get the fourth box. Its caption is fixed here because no standard kind
    // sets a caption for Label4.
    if (termBox)
        fields.push_back({.control = kTerm, .label = QStringLiteral("Label4"), .caption = QStringLiteral("学期："),
                          .kind = InputKind::Term});
    return fields;
}

ConditionKind byValue(const QString &text, const QString &caption, const QString &column)
{
    // The value box is the kind's only condition, so on a screen with the standard fields the
    // grade and class boxes stay disabled for this kind.
    return ConditionKind{.text = text, .captions = {{QStringLiteral("Label1"), caption}}, .conditions = {{column, kValue}}};
}

ConditionKind byValueInGrade(const QString &text, const QString &caption, const QString &column, const QString &gradeColumn)
{
    return ConditionKind{.text = text,
                         .captions = {{QStringLiteral("Label1"), caption}, {QStringLiteral("Label2"), QStringLiteral("年级：")}},
                         .conditions = {{column, kValue}, {gradeColumn, kGrade}}};
}

ConditionKind byValueInClass(const QString &text, const QString &caption, const QString &column, const QString &gradeColumn,
                             const QString &classColumn, const QString &classCaption)
{
    return ConditionKind{.text = text,
                         .captions = {{QStringLiteral("Label1"), caption},
                                      {QStringLiteral("Label2"), QStringLiteral("年级：")},
                                      {QStringLiteral("Label3"), classCaption}},
                         .conditions = {{column, kValue}, {gradeColumn, kGrade}, {classColumn, kClass}}};
}

} // namespace ui::kinds
