#pragma once

#include <QList>

struct AppState;
class CatalogueTree;
struct CatalogueNode;
struct CustomGroup;

// Puts the user's custom groups at the end of the catalogue: each group a
// top-level node with its entries as children, its title in the state's
// group titles and its entries in the custom text map. The window and the
// command-line tool share it, so both offer the same catalogue.
// Returns the groups' new nodes, in order.
QList<CatalogueNode *> appendCustomGroups(CatalogueTree &catalogue, AppState &state,
                                          const QList<CustomGroup> &groups);
