/*
 * Registers the fee screens with ui::registerScreen: four hand-built dialogs by class name and
 * factory, then six described screens passed as their static definitions.
 */
#include "modules/fees/feedialogs.h"
#include "modules/fees/feescreens.h"

#include "screens/describedscreens.h"
#include "screens/screenregistry.h"

namespace modules {

void registerFeeScreens()
{
    ui::registerScreen(QStringLiteral("TFylxszFrm"), createFeeTypesScreen);
    ui::registerScreen(QStringLiteral("TBjfyszFrm"), createClassFeesScreen);
    ui::registerScreen(QStringLiteral("TXfzjFrm"), createStandardEntryScreen);
    ui::registerScreen(QStringLiteral("TXfxgFrm"), createStandardModifyScreen);
    ui::registerScreen(standardBrowseScreen());
    ui::registerScreen(standardQueryScreen());
    ui::registerScreen(paymentEntryScreen());
    ui::registerScreen(paymentBrowseScreen());
    ui::registerScreen(paymentQueryScreen());
    ui::registerScreen(paymentStatistics());
}

} // namespace modules
