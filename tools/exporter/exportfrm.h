#pragma once
// The export tool's window: choose a destination file, tick record sets,
// and copy them from the live database into a fresh copy of the template.
#include "tools/transferwindow/transferwindow.h"

namespace exporter {

// The task bar title of the export tool (with its leading blank).
QString applicationTitle();

class ExportFrm : public tools::TransferWindow {
    Q_OBJECT
public:
    explicit ExportFrm(QWidget *parent = nullptr);

    void Button3Click(); // "......": choose the destination and lay down the template
    void Button1Click(); // "开 始": the export
    void Button2Click(); // "退 出"

protected:
    void start(const QString &path) override;

private:
    // A path chosen through "......": the next run lays a fresh template copy there.
    QString m_freshPath;
};

} // namespace exporter
