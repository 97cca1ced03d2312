#pragma once
// The import tool's window: choose a database file, tick record sets, and
// append their rows that the live database does not hold yet.
#include "tools/transferwindow/transferwindow.h"

namespace importer {

// The task bar title of the import tool.
QString applicationTitle();

class ImportFrm : public tools::TransferWindow {
    Q_OBJECT
public:
    explicit ImportFrm(QWidget *parent = nullptr);

    void Button1Click(); // "......": choose the source
    void Button2Click(); // "开始导入": the import
    void Button3Click(); // "退出程序"

protected:
    void start(const QString &path) override;
};

} // namespace importer
