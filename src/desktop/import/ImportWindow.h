#pragma once

#include <functional>
#include <optional>
#include <string>

#include <QDialog>

#include "app/import/ImportSession.h"

class QComboBox;
class QLabel;
class QPushButton;
class QSpinBox;
class QTableWidget;

namespace tbdm::desktop {

class FieldChoiceDelegate;

// The import window: the spreadsheet's sheet, header row, delimiter and encoding, the mapping
// of its columns to the form's fields, a preview of the records and the cells refused. It
// shows the application layer's ImportSession and forwards every action to it, then shows the
// whole session again. "Save and Convert" closes it with the extract saved.
class ImportWindow : public QDialog {
public:
    ImportWindow(app::UserInterface& ui, app::ImportSession& session, QWidget* parent);

    // The extract saved by "Save and Convert"; none when the window closed otherwise.
    const std::optional<std::string>& Converted() const
    {
        return m_converted;
    }

    QComboBox* const coSheet;
    QSpinBox* const seHeaderRow;
    QComboBox* const coDelimiter;
    QComboBox* const coEncoding;
    QTableWidget* const Mapping;
    QLabel* const MappingSource;
    QPushButton* const bForget;
    QTableWidget* const Preview;
    QTableWidget* const Problems;
    QPushButton* const bCheck;
    QPushButton* const bSaveExtract;
    QPushButton* const bSaveAndConvert;
    QPushButton* const bSaveMap;
    QPushButton* const bCancel;

    // The mapping table's columns.
    static constexpr int kLetterColumn = 0;
    static constexpr int kHeaderColumn = 1;
    static constexpr int kFieldColumn = 2;
    static constexpr int kMatchColumn = 3;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void PlaceControls();
    QLayout* PlaceSourceRow();
    QLayout* PlaceMappingLabels(QLabel* mappingLabel);
    QLayout* PlaceButtons();
    void PlaceTables();
    void DescribeWindow();
    void OrderTabs();
    void ConnectSourceChoices();
    void ConnectButtons();

    // Runs a person's action on the session, then shows it all again.
    void Act(const std::function<void()>& action);
    void ChooseField(int row, int choice);
    void SaveAndConvert();
    void GoToMappingRow(int problem);

    void ShowSession();
    void ShowSource();
    void ShowMapping();
    void ShowMappingRow(int row, const app::MappingRow& column);
    void ShowPreview();
    void ShowProblems();

    app::UserInterface& m_ui;
    app::ImportSession& m_session;
    FieldChoiceDelegate* m_fieldChoices;
    QLabel* m_problemsLabel = nullptr;
    QLabel* m_previewLabel = nullptr;
    std::optional<std::string> m_converted;
    // Above zero while the session is being shown: the controls' signals are not a person's.
    int m_showing = 0;
};

} // namespace tbdm::desktop
