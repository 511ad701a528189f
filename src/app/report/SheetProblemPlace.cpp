/*
 * Names a problem by the sheet cell that holds it, falling back to the extract's own place text
 * otherwise; ReportAsTextInSheet passes that naming to ReportAsText as its place formatter.
 */
#include "app/report/SheetProblemPlace.h"

#include "app/report/Utf8Text.h"

namespace tbdm::app {

std::string SheetProblemPlace(const Problem& problem, const SheetPlaces& places)
{
    const CellPlace place = places.PlaceOf(problem.record, problem.field);
    // A zero row or column means no cell holds the field, so the record-and-line text is kept.
    if (place.row == 0 || place.column == 0)
        return ProblemPlaceText(problem);
    return TextToUtf8(PlaceText(place));
}

std::string ReportAsTextInSheet(const ProblemReport& report, const SheetPlaces& places)
{
    return ReportAsText(report, [&](const Problem& problem) { return SheetProblemPlace(problem, places); });
}

} // namespace tbdm::app
