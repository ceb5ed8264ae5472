#include "results/results_page_ui.h"

CPropPageResults::CPropPageResults(wxWindow* parent) : PropertyPage(parent, "Results") {}
