#include "ui/TopMostDialogs.h"

namespace tbdm::desktop {

namespace {

void KeepAbove(QDialog& dialog, QWidget* owner)
{
    // A dialog with an owner is kept above it by the window manager already.
    if (owner == nullptr)
        dialog.setWindowFlag(Qt::WindowStaysOnTopHint);
    dialog.setWindowModality(Qt::ApplicationModal);
}

QString QtPatterns(const QString& designPatterns)
{
    QStringList patterns = designPatterns.split(';', Qt::SkipEmptyParts);
    for (QString& pattern : patterns) {
        pattern = pattern.trimmed();
        if (pattern == QStringLiteral("*.*"))
            pattern = QStringLiteral("*");
    }
    return patterns.join(' ');
}

} // namespace

TTopMostOpenDialog::TTopMostOpenDialog(QWidget* owner)
    : QFileDialog(owner)
{
    KeepAbove(*this, owner);
    setAcceptMode(QFileDialog::AcceptOpen);
    setFileMode(QFileDialog::ExistingFile);
}

TTopMostSaveDialog::TTopMostSaveDialog(QWidget* owner)
    : QFileDialog(owner)
{
    KeepAbove(*this, owner);
    setAcceptMode(QFileDialog::AcceptSave);
    setFileMode(QFileDialog::AnyFile);
    setSizeGripEnabled(true);
}

TTopMostPrinterSetupDialog::TTopMostPrinterSetupDialog(QPrinter& printer, QWidget* owner)
    : QPrintDialog(&printer, owner)
{
    KeepAbove(*this, owner);
}

QStringList QtNameFilters(const QString& designFilter)
{
    const QStringList parts = designFilter.split('|');
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString description = parts[i].trimmed();
        const QString designPatterns = parts[i + 1].trimmed();
        // "Text files (*.txt)" already names its patterns; Qt reads them from the brackets.
        const QString shown = QStringLiteral(" (") + designPatterns + QStringLiteral(")");
        if (description.endsWith(shown))
            description.chop(shown.size());
        filters.append(description + QStringLiteral(" (") + QtPatterns(designPatterns) + QStringLiteral(")"));
    }
    return filters;
}

} // namespace tbdm::desktop
