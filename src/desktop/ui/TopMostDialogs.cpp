/*
 * Wraps Qt's file and print dialogs so they stay above the program: they are modal to the whole
 * application and kept on top when there is no owner. The file dialogs always use Qt's widget
 * dialog, so accept() can read the name box directly. Before Qt's own accept runs, accept()
 * rewrites the typed name through NameToOpen or NameToSave. QtNameFilters turns a
 * "description|patterns" filter into Qt's "description (patterns)" form.
 */
#include "desktop/ui/TopMostDialogs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QLineEdit>
#include <QTreeView>

#include "app/ui/DefaultExtension.h"

namespace tbdm::desktop {

namespace {

void KeepAbove(QDialog& dialog, QWidget* owner)
{
    // A dialog with an owner is kept above it by the window manager already.
    if (owner == nullptr)
        dialog.setWindowFlag(Qt::WindowStaysOnTopHint);
    // ApplicationModal blocks every other window of the program, not only the owner.
    dialog.setWindowModality(Qt::ApplicationModal);
}

QString QtPatterns(const QString& designPatterns)
{
    // Example: "*.txt; *.*" splits into "*.txt" and "*.*", the latter becomes "*", and the result
    // is "*.txt *".
    QStringList patterns = designPatterns.split(';', Qt::SkipEmptyParts);
    for (QString& pattern : patterns) {
        pattern = pattern.trimmed();
        if (pattern == QStringLiteral("*.*"))
            pattern = QStringLiteral("*");
    }
    return patterns.join(' ');
}

// The one file a person typed or picked, as a folder and a name; empty when there is none.
// The name box holds what was typed before the dialog has judged it.
QFileInfo ChosenFile(const QFileDialog& dialog)
{
    // The box exists only because DontUseNativeDialog is set in the base constructor. A typed name
    // containing a quote is read as several names and yields nothing.
    if (const auto* nameBox = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) {
        const QString typed = nameBox->text().trimmed();
        if (typed.isEmpty() || typed.contains(QLatin1Char('"')))
            return QFileInfo();
        return QFileInfo(dialog.directory(), typed);
    }
    const QStringList files = dialog.selectedFiles();
    // Without a name box, only a single selected file counts.
    return files.size() == 1 ? QFileInfo(files.front()) : QFileInfo();
}

std::string NameBytes(const QString& name)
{
    return QFile::encodeName(name).toStdString();
}

// Puts the file into the name box; selectFile leaves a box that has the focus as it is.
void Choose(QFileDialog& dialog, const QFileInfo& chosen, const std::string& name)
{
    const QString shown = QFile::decodeName(QByteArray::fromStdString(name));
    if (auto* nameBox = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
        nameBox->setText(chosen.dir() == dialog.directory() ? shown : chosen.dir().filePath(shown));
    else
        dialog.selectFile(chosen.dir().filePath(shown));
}

} // namespace

TTopMostFileDialog::TTopMostFileDialog(QWidget* owner)
    : QFileDialog(owner)
{
    KeepAbove(*this, owner);
    // The widget dialog has the name box and the tree view that are looked up here by object name.
    setOption(QFileDialog::DontUseNativeDialog);
    if (auto* list = findChild<QTreeView*>(QStringLiteral("treeView"))) {
        // Every column after the first fits its content, and the name column takes the remaining
        // width.
        for (int column = 1; column < list->header()->count(); ++column)
            list->header()->setSectionResizeMode(column, QHeaderView::ResizeToContents);
        list->header()->setSectionResizeMode(0, QHeaderView::Stretch);
        list->header()->setStretchLastSection(false);
    }
}

TTopMostOpenDialog::TTopMostOpenDialog(QWidget* owner)
    : TTopMostFileDialog(owner)
{
    setWindowTitle(QStringLiteral("Open"));
    setAcceptMode(QFileDialog::AcceptOpen);
    setFileMode(QFileDialog::ExistingFile);
}

void TTopMostOpenDialog::accept()
{
    const QFileInfo chosen = ChosenFile(*this);
    // Only a typed name that does not exist is looked up among the folder's files, hidden and
    // system ones included.
    if (!m_defaultExtension.isEmpty() && !chosen.fileName().isEmpty() && !chosen.exists()) {
        std::vector<std::string> names;
        for (const QString& name : chosen.dir().entryList(QDir::Files | QDir::Hidden | QDir::System))
            names.push_back(NameBytes(name));
        // When NameToOpen finds nothing, the typed name is left for Qt to judge.
        if (const auto found
            = app::NameToOpen(NameBytes(chosen.fileName()), m_defaultExtension.toStdString(), names))
            Choose(*this, chosen, *found);
    }
    QFileDialog::accept();
}

TTopMostSaveDialog::TTopMostSaveDialog(QWidget* owner)
    : TTopMostFileDialog(owner)
{
    setAcceptMode(QFileDialog::AcceptSave);
    setFileMode(QFileDialog::AnyFile);
    setSizeGripEnabled(true);
}

void TTopMostSaveDialog::accept()
{
    const QFileInfo chosen = ChosenFile(*this);
    // A folder is not renamed, so Qt handles it as it normally does.
    if (!chosen.fileName().isEmpty() && !chosen.isDir()) {
        Choose(
            *this, chosen, app::NameToSave(NameBytes(chosen.fileName()), m_defaultExtension.toStdString()));
    }
    QFileDialog::accept();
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
    // Parts are read two at a time, so a trailing description without patterns is dropped.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString description = parts[i].trimmed();
        const QString designPatterns = parts[i + 1].trimmed();
        // "Text files (*.txt)" already names its patterns; Qt reads them from the brackets.
        const QString shown = QStringLiteral(" (") + designPatterns + QStringLiteral(")");
        // Example: "Text files (*.txt)|*.txt" loses its own bracket and comes out once more as
        // "Text files (*.txt)".
        if (description.endsWith(shown))
            description.chop(shown.size());
        filters.append(description + QStringLiteral(" (") + QtPatterns(designPatterns) + QStringLiteral(")"));
    }
    return filters;
}

} // namespace tbdm::desktop
