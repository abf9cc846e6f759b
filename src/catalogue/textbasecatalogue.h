#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class CatalogueTree;

// The iSFP descriptions cover more of the catalogue than the BBSR ones: the
// measures of two categories (windows and doors, building services) are not
// offered in BBSR, and three measures exist only in iSFP. These functions
// change the catalogue model alone; a window moves its selection and
// collapses its rows first.

const QStringList &isfpOnlyCategories();     // "Fenster/Tür", "Gebäudetechnik"
const QList<int> &isfpOnlyMeasureNumbers();  // 74, 75, 76

// Offers a category's children or hides them (they stay in the tree and keep
// their absolute indexes). The first node with that text is the category.
void setCategoryOffered(CatalogueTree &catalogue, const QString &categoryText, bool offered);
// Deletes the iSFP-only measures; puts them back as last children of their anchors.
void removeIsfpOnlyMeasures(CatalogueTree &catalogue);
void restoreIsfpOnlyMeasures(CatalogueTree &catalogue);

// The whole catalogue side of a switch to textBase (TextBase value), for
// programs without a window.
void showTextBaseInCatalogue(CatalogueTree &catalogue, int textBase);
