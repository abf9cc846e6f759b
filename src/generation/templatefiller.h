#pragma once

#include <QString>
#include <functional>

namespace engine {
class Report;
struct TemplateObject;
} // namespace engine

// The one way page builders put content into the report template that is
// loaded at the moment: components are found by a type prefix ("Memo",
// "Rich", "Picture", "Child") and a content name. Nothing is cached; every
// call looks the component up afresh, so one object serves every template.
//
// A component the loaded template lacks is not an error: the call is
// ignored and one warning line naming template and component goes to the
// warning sink (standard error unless another sink is given).
class TemplateFiller {
public:
    using WarningSink = std::function<void(const QString &)>;

    explicit TemplateFiller(engine::Report *report, WarningSink warn = {});

    void setMemoText(const QString &name, const QString &text);
    // A bulleted list, one item per text ending in "\r\n"; see the .cpp.
    void setRichList(const QString &name, const QString &text);
    // The file is read when the report is prepared, not here.
    void setPictureFile(const QString &name, const QString &path);
    void hideMemo(const QString &name);
    void hideChild(const QString &name);
    // Font size in points for every memo but "MemoImgSource" and for the
    // base font of every rich view; everything else stays as designed.
    void applyFontSize(int size);

private:
    engine::TemplateObject *find(const QString &prefix, const QString &name);
    void warnMissing(const QString &component) const;

    engine::Report *m_report;
    WarningSink m_warn;
};
