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

protected:
    void browse() override;                   // Button3 "......"
    void start(const QString &path) override; // Button1 "开 始"

private:
    // A path chosen through "......": the next run lays a fresh template copy there.
    QString m_freshPath;
};

} // namespace exporter
