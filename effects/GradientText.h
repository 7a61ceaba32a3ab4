#pragma once

#include "effects/GradientTextConfig.h"
#include "engine/ui/Text.h"

#include <array>
#include <string>
#include <vector>

namespace engine {
class Regex;
} // namespace engine

// A label that understands one more rich-text tag, <gradient top=.. bottom=.. effect=.. distance=x,y>:
// the characters inside are painted top colour above and bottom colour below, with an optional
// drop shadow. It holds the raw text with the tags and lays out the shown text without them.
class GradientText : public engine::Text {
public:
    static constexpr std::string_view kSample
        = "<gradient top=#00FF00FF bottom=#FFFF00FF effect=#FF0000FF distance=1,-1>测试文字</gradient>"
          "测试文字<gradient top=#0000FFFF bottom=#FF8E00FF effect=#00D5FFFF "
          "distance=1,-1>测试文字</gradient>";
    static constexpr std::string_view kSampleCopied = "文字已复制到剪贴板";

    ~GradientText() override;

    void SetText(std::string value) override;
    // Parses the raw text into the shown text and its spans; true when a span was found.
    bool TryParseGradient(const std::string& str);
    // Puts a sample of the mark-up on the clipboard for whoever styles the labels.
    void SetStartToCurrentValue();

    [[nodiscard]] const std::string& ShowText() const { return m_showText; }
    [[nodiscard]] const std::vector<GradientConfig>& GradientConfigs() const;
    [[nodiscard]] bool GradientApplied() const { return m_gradientApplied; }
    // How many times the raw text has been parsed, so callers can see a repeated text is not.
    [[nodiscard]] int ParseCount() const { return parseCount; }

protected:
    void OnEnable() override;
    [[nodiscard]] const std::string& ShownText() const override { return m_showText; }
    void OnPopulateMesh(engine::UIMesh& mesh) override;
    // The gradient snaps to the canvas's pixels, so where the label stands on screen shapes it too.
    [[nodiscard]] bool AddMeshInputs(engine::MeshKey& /*key*/) const override { return false; }

private:
    [[nodiscard]] static const engine::Regex& RegexGradient();
    [[nodiscard]] static std::string& TextBuilder();
    // Parses again when the text was set around the setter.
    void TryCheckGradient();
    std::vector<GradientConfig>& Configs();
    [[nodiscard]] bool InCurrentSpan(int index) const;
    void NextSpan();

    std::string m_showText;
    std::vector<GradientConfig>* m_gradientConfigs = nullptr; // from the shared pool
    bool m_gradientChecked = false;
    bool m_gradientApplied = false;
    int m_gradientIndex = 0;
    GradientConfig m_curConfig;
    std::string m_tempValue;
    std::array<engine::Vertex, 4> m_TempVerts {};
    std::array<engine::Vertex, 4> m_TempEffectVerts {};
    int parseCount = 0;
};
