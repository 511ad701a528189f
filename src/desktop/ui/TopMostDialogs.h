#pragma once

#include <QFileDialog>
#include <QPrintDialog>
#include <QStringList>

namespace tbdm::desktop {

// The program's common dialogs. They behave as Qt's own and only make sure they open
// above the program's windows: on top of the window that opened them, or above
// everything when no window of ours is active (the command-line run).
// The dialogs add a default extension the way a person on this system expects: see
// NameToOpen and NameToSave. Their file lists size the Size, Type and Date columns to fit.
class TTopMostFileDialog : public QFileDialog {
public:
    void SetDefaultExtension(const QString& extension)
    {
        m_defaultExtension = extension;
    }

protected:
    explicit TTopMostFileDialog(QWidget* owner);
    QString m_defaultExtension;
};

class TTopMostOpenDialog : public TTopMostFileDialog {
public:
    explicit TTopMostOpenDialog(QWidget* owner);
    void accept() override;
};

class TTopMostSaveDialog : public TTopMostFileDialog {
public:
    explicit TTopMostSaveDialog(QWidget* owner);
    void accept() override;
};

class TTopMostPrinterSetupDialog : public QPrintDialog {
public:
    TTopMostPrinterSetupDialog(QPrinter& printer, QWidget* owner);
};

// Qt's name filters for a filter written as "description|patterns|description|patterns";
// "*.*" means every file, with or without a dot.
QStringList QtNameFilters(const QString& designFilter);

} // namespace tbdm::desktop
