/*
 * Appends each group as a top-level node and each of its entries as a child, all with number 0,
 * while recording the group titles and each entry's display name with its file base name in the
 * state.
 */
#include "catalogue/customgroups.h"

#include "app/appstate.h"
#include "catalogue/cataloguetree.h"

QList<CatalogueNode *> appendCustomGroups(CatalogueTree &catalogue, AppState &state,
                                          const QList<CustomGroup> &groups)
{
    QList<CatalogueNode *> nodes;
    for (const CustomGroup &group : groups) {
        state.customGroupTitles << group.title;
        CatalogueNode *node = catalogue.appendChild(nullptr, group.title, 0);
        for (const CustomTextEntry &e : group.entries) {
            state.customTexts.insert(e.displayName, e.fileBaseName);
            catalogue.appendChild(node, e.displayName, 0);
        }
        nodes << node;
    }
    return nodes;
}
