#pragma once

#include "engine/prepareddocument.h"
#include "engine/template/templatemodel.h"

namespace engine {

struct LayoutCaches;

// Appends the pages of a template to a prepared document: each template page
// starts a new page; its master data bands print once, each followed by the
// chain of its child bands. A hidden band takes no space, but the child
// chained to it still prints.
void appendTemplatePages(const ReportTemplate &reportTemplate, PreparedDocument &document,
                         LayoutCaches &caches);

} // namespace engine
