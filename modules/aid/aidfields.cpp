/*
 * Builds the condition fields that the scholarship and loan screens share. It takes the standard
 * fields, renames the grade and class captions, and adds the award combo when asked. It also packs
 * a kind's conditions together with an optional caption for Label1.
 */
#include "modules/aid/aidfields.h"

namespace modules::aid {

using namespace ui;

const QStringList &awardList()
{
    // Built once on first use; the same list feeds every award combo.
    static const QStringList awards{QStringLiteral("一等奖学金"), QStringLiteral("二等奖学金"), QStringLiteral("三等奖学金")};
    return awards;
}

std::vector<ConditionField> aidFields(const QString &table, const QString &gradeColumn, const QString &classColumn, bool awardBox)
{
    std::vector<ConditionField> fields = kinds::standardFields(table, gradeColumn, classColumn, true);
    for (ConditionField &f : fields) {
        if (f.control == kinds::kGrade)
            f.caption = QStringLiteral("年级：");
        else if (f.control == kinds::kClass)
            f.caption = QStringLiteral("班级：");
    }
    if (awardBox)
        fields.push_back({.control = kAward, .label = QStringLiteral("Label5"), .caption = QStringLiteral("奖项："),
                          .kind = InputKind::Combo, .items = awardList()});
    return fields;
}

ConditionKind aidKind(const QString &text, std::vector<Condition> conditions, const QString &valueCaption)
{
    ConditionKind kind{.text = text, .conditions = std::move(conditions)};
    // An empty caption adds no entry, so Label1 keeps the caption the fields give it.
    if (!valueCaption.isEmpty())
        kind.captions.push_back({QStringLiteral("Label1"), valueCaption});
    return kind;
}

} // namespace modules::aid
