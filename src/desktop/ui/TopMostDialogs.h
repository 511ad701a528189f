#pragma once

#include <QFileDialog>
#include <QPrintDialog>
#include <QStringList>

namespace tbdm::desktop {

// The program's common dialogs. They behave as Qt's own and only make sure they open
// above the program's windows: on top of the window that opened them, or above
// everything when no window of ours is active (the command-line run).
class TTopMostOpenDialog : public QFileDialog {
public:
    explicit TTopMostOpenDialog(QWidget* owner);
};

class TTopMostSaveDialog : public QFileDialog {
public:
    explicit TTopMostSaveDialog(QWidget* owner);
};

class TTopMostPrinterSetupDialog : public QPrintDialog {
public:
    TTopMostPrinterSetupDialog(QPrinter& printer, QWidget* owner);
};

// Qt's name filters for a filter written as "description|patterns|description|patterns";
// "*.*" means every file, with or without a dot.
QStringList QtNameFilters(const QString& designFilter);

} // namespace tbdm::desktop
