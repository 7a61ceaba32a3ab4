#include "engine/render/SoftwareRenderer.h"

#include "engine/core/Log.h"
#include "engine/render/Downscale.h"
#include "engine/render/PngFile.h"
#include "engine/render/Texel.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace engine {

// Pixels are kept as one 32-bit word each whose bytes in memory read R, G, B, A.
static_assert(std::endian::native == std::endian::little);

namespace {

using texel::Blend;
using texel::BlendTexel;
using texel::Div255;
using texel::Pack;
using texel::ToByte;

// Vertex positions are snapped to 1/16 pixel so that coverage is decided exactly in integers and two
// triangles sharing an edge never both draw (nor both miss) a pixel on it.
constexpr int64_t kSubPixels = 16;
constexpr float kFarAway = 1e6f;
// Frames in a row that must agree on a new count of unchanged commands before the kept picture of the
// lower layers is drawn again for it: a label ticking once now and then is only repaired.
constexpr int kSteadyFrames = 4;

int64_t FloorDiv(int64_t a, int64_t b)
{
    int64_t q = a / b;
    return (a % b != 0 && a < 0) ? q - 1 : q;
}

int64_t CeilDiv(int64_t a, int64_t b)
{
    return -FloorDiv(-a, b);
}

struct Edge {
    int64_t dx = 0;
    int64_t dy = 0;
    int64_t ax = 0;
    int64_t ay = 0;
    int64_t bias = 0; // 0 on top and left edges, which own the pixels exactly on them; 1 elsewhere
};

Edge MakeEdge(int64_t px, int64_t py, int64_t qx, int64_t qy)
{
    Edge edge { qx - px, qy - py, px, py, 0 };
    bool topLeft = edge.dy < 0 || (edge.dy == 0 && edge.dx > 0);
    edge.bias = topLeft ? 0 : 1;
    return edge;
}

// A linear attribute over the triangle: value = base + dx * x + dy * y at pixel centres.
struct Plane {
    float base = 0;
    float dx = 0;
    float dy = 0;

    [[nodiscard]] float At(float x, float y) const { return base + dx * x + dy * y; }
};

struct PlaneSetup {
    float x0, y0, ex1, ey1, ex2, ey2, inverseDet;

    [[nodiscard]] Plane Make(float f0, float f1, float f2) const
    {
        float df1 = f1 - f0;
        float df2 = f2 - f0;
        Plane plane;
        plane.dx = (df1 * ey2 - df2 * ey1) * inverseDet;
        plane.dy = (df2 * ex1 - df1 * ex2) * inverseDet;
        plane.base = f0 - plane.dx * x0 - plane.dy * y0;
        return plane;
    }
};

struct TextureView {
    const uint32_t* texels = nullptr;
    int width = 0;
    int height = 0;
    bool opaque = false; // every texel is; known for the window's copies

    [[nodiscard]] uint32_t At(int x, int y) const
    {
        x = std::clamp(x, 0, width - 1);
        y = std::clamp(y, 0, height - 1);
        uint32_t texel;
        std::memcpy(&texel, texels + static_cast<size_t>(y) * width + x, sizeof texel);
        return texel;
    }

    // Weights colours by alpha so that transparent texels do not darken the edges of a picture. The
    // weights are 8-bit fractions: a window drawn on the CPU samples most of its pixels this way.
    // fu and fv are texel coordinates less half a texel, in 16.16 fixed point.
    [[nodiscard]] uint32_t Bilinear(int64_t fu, int64_t fv) const
    {
        int x = static_cast<int>(std::clamp<int64_t>(fu >> 16, -2, width + 1));
        int y = static_cast<int>(std::clamp<int64_t>(fv >> 16, -2, height + 1));
        uint32_t tx = static_cast<uint32_t>((fu >> 8) & 255);
        uint32_t ty = static_cast<uint32_t>((fv >> 8) & 255);
        uint32_t corners[4];
        if (x >= 0 && y >= 0 && x + 1 < width && y + 1 < height) {
            const uint32_t* row = texels + static_cast<size_t>(y) * width + x;
            std::memcpy(&corners[0], row, 2 * sizeof(uint32_t));
            std::memcpy(&corners[2], row + width, 2 * sizeof(uint32_t));
        } else {
            corners[0] = At(x, y);
            corners[1] = At(x + 1, y);
            corners[2] = At(x, y + 1);
            corners[3] = At(x + 1, y + 1);
        }
        uint32_t weights[4] = { (256 - tx) * (256 - ty), tx * (256 - ty), (256 - tx) * ty, tx * ty };
        return Filter(corners, weights);
    }

    // Four texels weighted by fractions of 65536, each by its alpha.
    [[nodiscard, gnu::always_inline]] static uint32_t Filter(const uint32_t* corners, const uint32_t* weights)
    {
        if ((corners[0] & corners[1] & corners[2] & corners[3]) >> 24 == 255) {
            uint32_t r = 0, g = 0, b = 0;
            for (int i = 0; i < 4; ++i) {
                r += weights[i] * (corners[i] & 255);
                g += weights[i] * ((corners[i] >> 8) & 255);
                b += weights[i] * ((corners[i] >> 16) & 255);
            }
            return Pack((r + 32768) >> 16, (g + 32768) >> 16, (b + 32768) >> 16, 255);
        }
        uint64_t r = 0, g = 0, b = 0, a = 0;
        for (int i = 0; i < 4; ++i) {
            uint64_t wa = static_cast<uint64_t>(weights[i]) * (corners[i] >> 24);
            r += wa * (corners[i] & 255);
            g += wa * ((corners[i] >> 8) & 255);
            b += wa * ((corners[i] >> 16) & 255);
            a += wa;
        }
        if (a == 0)
            return 0;
        auto channel = [&](uint64_t sum) { return static_cast<uint32_t>((sum + a / 2) / a); };
        return Pack(channel(r), channel(g), channel(b), static_cast<uint32_t>((a + 32768) >> 16));
    }
};

// Bilinear samples along a span. An upright picture drawn at a whole fraction of its size (a card at
// half size in a 540x960 window) keeps the same weights and rows all along, which are then worked out
// once: the same samples, without the clamps and the weights of every pixel.
class BilinearStepper {
public:
    BilinearStepper(const TextureView& texture, int64_t u, int64_t v, int64_t du, int64_t dv, int count)
        : view(texture)
        , fu(u)
        , fv(v)
        , stepU(du)
        , stepV(dv)
    {
        if (stepV != 0 || (stepU & 0xFFFF) != 0 || count <= 0)
            return;
        int64_t x0 = fu >> 16;
        int64_t x1 = (fu + stepU * (count - 1)) >> 16;
        int64_t y = fv >> 16;
        if (std::min(x0, x1) < 0 || std::max(x0, x1) + 1 >= view.width || y < 0 || y + 1 >= view.height)
            return;
        uint32_t tx = static_cast<uint32_t>((fu >> 8) & 255);
        uint32_t ty = static_cast<uint32_t>((fv >> 8) & 255);
        weights[0] = (256 - tx) * (256 - ty);
        weights[1] = tx * (256 - ty);
        weights[2] = (256 - tx) * ty;
        weights[3] = tx * ty;
        row = view.texels + static_cast<size_t>(y) * view.width;
        x = static_cast<int>(x0);
        dx = static_cast<int>(stepU >> 16);
    }

    [[gnu::always_inline]] uint32_t Next()
    {
        if (!row) {
            uint32_t texel = view.Bilinear(fu, fv);
            fu += stepU;
            fv += stepV;
            return texel;
        }
        uint32_t corners[4];
        std::memcpy(&corners[0], row + x, 2 * sizeof(uint32_t));
        std::memcpy(&corners[2], row + view.width + x, 2 * sizeof(uint32_t));
        x += dx;
        return TextureView::Filter(corners, weights);
    }

private:
    const TextureView& view;
    int64_t fu;
    int64_t fv;
    int64_t stepU;
    int64_t stepV;
    const uint32_t* row = nullptr;
    int x = 0;
    int dx = 0;
    uint32_t weights[4] {};
};

// Steps nearest-texel coordinates along a span in 16.16 fixed point; clamping to the texture's
// edge is only paid for on spans that actually reach past it.
class TexelStepper {
public:
    TexelStepper(const TextureView& texture, float u, float v, float du, float dv, int count)
        : view(texture)
        , fu(Start(u))
        , fv(Start(v))
        , stepU(Step(du))
        , stepV(Step(dv))
    {
        int64_t lastU = fu + stepU * (count - 1);
        int64_t lastV = fv + stepV * (count - 1);
        int64_t maxU = static_cast<int64_t>(view.width) << 16;
        int64_t maxV = static_cast<int64_t>(view.height) << 16;
        clamp = std::min(fu, lastU) < 0 || std::max(fu, lastU) >= maxU || std::min(fv, lastV) < 0
            || std::max(fv, lastV) >= maxV;
    }

    void Skip(int count)
    {
        fu += stepU * count;
        fv += stepV * count;
    }

    uint32_t Next()
    {
        int x = static_cast<int>(fu >> 16);
        int y = static_cast<int>(fv >> 16);
        fu += stepU;
        fv += stepV;
        if (clamp)
            return view.At(x, y);
        uint32_t texel;
        std::memcpy(&texel, view.texels + static_cast<size_t>(y) * view.width + x, sizeof texel);
        return texel;
    }

    // The texture row when the whole span reads from one row inside the texture, else null.
    [[nodiscard]] const uint32_t* Row() const
    {
        return (clamp || stepV != 0) ? nullptr : view.texels + static_cast<size_t>(fv >> 16) * view.width;
    }
    [[nodiscard]] bool Opaque() const { return view.opaque; }
    [[nodiscard]] int64_t U() const { return fu; }
    [[nodiscard]] int64_t StepU() const { return stepU; }

private:
    // A picture drawn one texel to a pixel with its texel edges on the pixel centres (a glyph at a
    // half pixel, or any label in a window at half the canvas) puts every sample within rounding
    // error of an edge; unless they all fall the same way, a texel column or row is read twice and
    // its neighbour never, which cuts one-pixel stems out of the letters.
    static constexpr double kEdgeBias = 1.0 / 256;

    static int64_t Start(float coordinate)
    {
        return static_cast<int64_t>(std::floor((static_cast<double>(coordinate) + kEdgeBias) * 65536.0));
    }
    // Rounded rather than cut, and a step within rounding error of whole texels taken as whole, so
    // that a long span does not drift off the texel it should read.
    static int64_t Step(float delta)
    {
        double whole = std::round(static_cast<double>(delta));
        if (whole != 0 && std::abs(static_cast<double>(delta) - whole) < 1.0 / 4096)
            return static_cast<int64_t>(whole) * 65536;
        return std::llround(static_cast<double>(delta) * 65536.0);
    }

    const TextureView& view;
    int64_t fu;
    int64_t fv;
    int64_t stepU;
    int64_t stepV;
    bool clamp = false;
};

inline uint32_t Tinted(uint32_t dst, uint32_t texel, uint32_t r, uint32_t g, uint32_t b, uint32_t a)
{
    uint32_t alpha = Div255((texel >> 24) * a);
    if (alpha == 0)
        return dst;
    return Blend(dst, Div255((texel & 255) * r), Div255(((texel >> 8) & 255) * g),
        Div255(((texel >> 16) & 255) * b), alpha);
}

void SpanWhite(uint32_t* out, int count, TexelStepper& stepper)
{
    if (const uint32_t* row = stepper.Row()) {
        // Upright pictures (every card and label) read one texture row: no clamps, no row sums.
        int64_t u = stepper.U();
        int64_t step = stepper.StepU();
        if (stepper.Opaque()) {
            // The table's cloth under a dragged card: texels are copied as they are.
            for (int i = 0; i < count; ++i, u += step)
                std::memcpy(out + i, row + (u >> 16), sizeof(uint32_t));
            return;
        }
        for (int i = 0; i < count; ++i, u += step) {
            uint32_t texel;
            std::memcpy(&texel, row + (u >> 16), sizeof texel);
            uint32_t alpha = texel >> 24;
            if (alpha == 255)
                out[i] = texel;
            else if (alpha)
                out[i] = BlendTexel(out[i], texel);
        }
        return;
    }
    for (int i = 0; i < count; ++i) {
        uint32_t texel = stepper.Next();
        uint32_t alpha = texel >> 24;
        if (alpha == 255)
            out[i] = texel;
        else if (alpha)
            out[i] = BlendTexel(out[i], texel);
    }
}

void SpanTinted(
    uint32_t* out, int count, TexelStepper& stepper, uint32_t r, uint32_t g, uint32_t b, uint32_t a)
{
    for (int i = 0; i < count; ++i) {
        uint32_t texel = stepper.Next();
        if (texel >> 24)
            out[i] = Tinted(out[i], texel, r, g, b, a);
    }
}

// The span runs from its start, where u, v and the colours are taken, but draws only from skip on:
// the values are stepped through the skipped pixels so that the drawn ones round as they would in a
// whole span.
void SpanInterpolated(uint32_t* out, int count, int skip, const TextureView& view, float u, float v, float du,
    float dv, const Plane& pr, const Plane& pg, const Plane& pb, const Plane& pa, float cx, float cy)
{
    TexelStepper stepper(view, u, v, du, dv, count);
    float r = pr.At(cx, cy), g = pg.At(cx, cy), b = pb.At(cx, cy), a = pa.At(cx, cy);
    stepper.Skip(skip);
    for (int i = 0; i < skip; ++i) {
        r += pr.dx;
        g += pg.dx;
        b += pb.dx;
        a += pa.dx;
    }
    for (int i = skip; i < count; ++i) {
        out[i] = Tinted(out[i], stepper.Next(), ToByte(r), ToByte(g), ToByte(b), ToByte(a));
        r += pr.dx;
        g += pg.dx;
        b += pb.dx;
        a += pa.dx;
    }
}

// Pictures let go leave free pages inside the heap, which the C library keeps unless asked.
void TrimHeap()
{
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

bool Usable(const Texture* texture)
{
    return texture && texture->width > 0 && texture->height > 0 && (texture->HasPixels() || texture->source);
}

} // namespace

SoftwareRenderer::SoftwareRenderer()
    : SoftwareRenderer(kReferenceWidth, kReferenceHeight)
{
}

SoftwareRenderer::SoftwareRenderer(int targetWidth, int targetHeight)
{
    Resize(targetWidth, targetHeight);
}

void SoftwareRenderer::Resize(int targetWidth, int targetHeight)
{
    width = std::max(1, targetWidth);
    height = std::max(1, targetHeight);
    scaleX = static_cast<float>(width) / kReferenceWidth;
    scaleY = static_cast<float>(height) / kReferenceHeight;
    pixels.assign(static_cast<size_t>(width) * height, Pack(0, 0, 0, 255));
    // Copies at the old scale are of no more use; those at the new one are made as pictures are drawn.
    if (!scaledPictures.empty()) {
        scaledPictures.clear();
        letGo = true;
    }
    frameBounds = { 0, 0, width, height };
    frameAreas = { frameBounds };
    wholeTarget = { frameBounds };
    nextFrameAreas.clear();
    target = pixels.data();
    // The kept picture is taken again by the next whole frame.
    std::vector<uint32_t>().swap(lowerLayers);
    lowerCount = 0;
}

void SoftwareRenderer::SameCommandsBelow(size_t count)
{
    unchangedBelow = count;
}

void SoftwareRenderer::LimitNextFrame(const Rect& area)
{
    Bounds bounds { std::max(0, static_cast<int>(std::floor(area.x * scaleX))),
        std::max(0, static_cast<int>(std::floor(area.y * scaleY))),
        std::min(width, static_cast<int>(std::ceil((area.x + area.width) * scaleX))),
        std::min(height, static_cast<int>(std::ceil((area.y + area.height) * scaleY))) };
    if (bounds.x1 <= bounds.x0 || bounds.y1 <= bounds.y0)
        return;
    // Areas that touch become one, so that no pixel is drawn (and blended) twice.
    auto overlap = [](const Bounds& a, const Bounds& b) {
        return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
    };
    for (bool merged = true; merged;) {
        merged = false;
        for (size_t i = 0; i < nextFrameAreas.size(); ++i) {
            const Bounds& other = nextFrameAreas[i];
            if (!overlap(bounds, other))
                continue;
            bounds = { std::min(bounds.x0, other.x0), std::min(bounds.y0, other.y0),
                std::max(bounds.x1, other.x1), std::max(bounds.y1, other.y1) };
            nextFrameAreas.erase(nextFrameAreas.begin() + static_cast<ptrdiff_t>(i));
            merged = true;
            break;
        }
    }
    nextFrameAreas.push_back(bounds);
}

void SoftwareRenderer::BeginFrame(Color clear)
{
    ++frame;
    uint32_t value
        = Pack(ToByte(clear.r * 255), ToByte(clear.g * 255), ToByte(clear.b * 255), ToByte(clear.a * 255));
    bool whole = nextFrameAreas.empty();
    if (whole)
        frameAreas = wholeTarget;
    else
        frameAreas = std::move(nextFrameAreas);
    nextFrameAreas.clear();
    pass = Pass::Whole;
    if (keepsLowerLayers && !whole)
        ChoosePass();
    drawIndex = 0;
    lowerShown = false;
    target = pixels.data();
    auto fill = [&](std::vector<uint32_t>& into, const std::vector<Bounds>& areas) {
        for (const Bounds& area : areas) {
            for (int y = area.y0; y < area.y1; ++y) {
                auto row = into.begin() + static_cast<ptrdiff_t>(y) * width;
                std::fill(row + area.x0, row + area.x1, value);
            }
        }
    };
    switch (pass) {
    case Pass::Whole:
        fill(pixels, frameAreas);
        break;
    case Pass::Kept:
        // The areas are all copied from the kept picture before anything is drawn over them.
        break;
    case Pass::Repaired:
        fill(lowerLayers, frameAreas);
        target = lowerLayers.data();
        break;
    case Pass::Remade:
        fill(lowerLayers, wholeTarget);
        target = lowerLayers.data();
        break;
    }
}

void SoftwareRenderer::ChoosePass()
{
    bool kept = lowerLayers.size() == pixels.size();
    size_t unchanged = unchangedBelow;
    auto count = [&](int& streak, int& other) {
        other = 0;
        streakLeast = streak++ == 0 ? unchanged : std::min(streakLeast, unchanged);
    };
    if (unchanged < lowerCount) {
        count(belowStreak, aboveStreak);
    } else if (unchanged > lowerCount) {
        count(aboveStreak, belowStreak);
    } else {
        belowStreak = 0;
        aboveStreak = 0;
    }
    if (!kept || belowStreak >= kSteadyFrames || aboveStreak >= kSteadyFrames) {
        lowerLayers.resize(pixels.size());
        lowerCount = kept ? streakLeast : unchanged;
        belowStreak = 0;
        aboveStreak = 0;
        pass = Pass::Remade;
        return;
    }
    pass = unchanged >= lowerCount ? Pass::Kept : Pass::Repaired;
}

void SoftwareRenderer::ShowLowerLayers()
{
    for (const Bounds& area : frameAreas) {
        for (int y = area.y0; y < area.y1; ++y) {
            size_t row = static_cast<size_t>(y) * width;
            std::copy(lowerLayers.begin() + static_cast<ptrdiff_t>(row + area.x0),
                lowerLayers.begin() + static_cast<ptrdiff_t>(row + area.x1),
                pixels.begin() + static_cast<ptrdiff_t>(row + area.x0));
        }
    }
    lowerShown = true;
    target = pixels.data();
}

void SoftwareRenderer::EndFrame()
{
    if (keepsLowerLayers) {
        if (pass == Pass::Whole && !lowerShown) {
            // Every command of the frame lies in the lower layers.
            lowerLayers = pixels;
            lowerShown = true;
        } else if (!lowerShown) {
            ShowLowerLayers();
        }
        lowerCount = std::min(lowerCount, drawIndex);
        unchangedBelow = 0;
        target = pixels.data();
    }
    if (!restored.empty()) {
        restored.clear();
        letGo = true;
    }
    // Copies of pictures no longer shown (a closed panel, a texture freed) are dropped after a while.
    constexpr int64_t kKeepUnusedFrames = 600;
    if (frame % 64 == 0)
        std::erase_if(scaledPictures,
            [&](const auto& entry) { return frame - entry.second.lastUsedFrame > kKeepUnusedFrames; });
    if (letGo) {
        letGo = false;
        TrimHeap();
    }
}

const uint32_t* SoftwareRenderer::FullTexels(const Texture& texture)
{
    if (!texture.HasPixels()) {
        if (!texture.source)
            return nullptr;
        if (releasesPictures) {
            // The window draws this picture from its full pixels (it is shown larger), so it keeps them.
            const_cast<Texture&>(texture).Restore();
        } else {
            // A screenshot while a window holds only its copies: the pixels serve this frame alone.
            auto [it, added] = restored.try_emplace(texture.id);
            if (added)
                it->second = texture.source();
            if (it->second.size() < static_cast<size_t>(texture.width) * texture.height * 4)
                return nullptr;
            return reinterpret_cast<const uint32_t*>(it->second.data());
        }
        if (!texture.HasPixels())
            return nullptr;
    }
    return reinterpret_cast<const uint32_t*>(texture.rgba.data());
}

const SoftwareRenderer::ScaledPicture* SoftwareRenderer::ScaledCopy(const Texture& texture)
{
    if (sampling != Sampling::Auto || (scaleX >= 1 && scaleY >= 1))
        return nullptr;
    int copyWidth = std::max(1, static_cast<int>(std::lround(texture.width * scaleX)));
    int copyHeight = std::max(1, static_cast<int>(std::lround(texture.height * scaleY)));
    if (copyWidth >= texture.width && copyHeight >= texture.height)
        return nullptr;
    ScaledPicture& copy = scaledPictures[texture.id];
    copy.lastUsedFrame = frame;
    if (copy.width == copyWidth && copy.height == copyHeight && copy.version == texture.version
        && copy.sourceWidth == texture.width && copy.sourceHeight == texture.height && !copy.levels.empty())
        return &copy;
    const uint32_t* full = FullTexels(texture);
    if (!full) {
        scaledPictures.erase(texture.id);
        return nullptr;
    }
    copy.levels.clear();
    copy.levels.push_back(
        { copyWidth, copyHeight, Downscale(full, texture.width, texture.height, copyWidth, copyHeight) });
    copy.levels.front().opaque = std::all_of(copy.levels.front().texels.begin(),
        copy.levels.front().texels.end(), [](uint32_t texel) { return texel >> 24 == 255; });
    // Each further level halves the one before, down to a few texels.
    while (copy.levels.back().width > 4 || copy.levels.back().height > 4) {
        const ScaledPicture::Level& last = copy.levels.back();
        int halfWidth = std::max(1, last.width / 2);
        int halfHeight = std::max(1, last.height / 2);
        std::vector<uint32_t> texels
            = Downscale(last.texels.data(), last.width, last.height, halfWidth, halfHeight);
        copy.levels.push_back({ halfWidth, halfHeight, std::move(texels), last.opaque });
    }
    copy.width = copyWidth;
    copy.height = copyHeight;
    copy.sourceWidth = texture.width;
    copy.sourceHeight = texture.height;
    copy.version = texture.version;
    if (releasesPictures && texture.source) {
        // The copy is all this window reads; the full pixels come back from the source when needed.
        std::vector<uint8_t>().swap(const_cast<Texture&>(texture).rgba);
        letGo = true;
    }
    return &copy;
}

SoftwareRenderer::Pixel SoftwareRenderer::PixelAt(int x, int y) const
{
    if (x < 0 || y < 0 || x >= width || y >= height)
        return {};
    uint32_t value = pixels[static_cast<size_t>(y) * width + x];
    return { static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8), static_cast<uint8_t>(value >> 16),
        static_cast<uint8_t>(value >> 24) };
}

bool SoftwareRenderer::SaveScreenshot(const std::filesystem::path& file, std::string& error)
{
    return PngFile::Write(file, width, height, Pixels(), &error);
}

void SoftwareRenderer::Draw(const DrawCommand& command)
{
    if (!keepsLowerLayers) {
        DrawInAreas(command, frameAreas);
        return;
    }
    size_t index = drawIndex++;
    if (pass == Pass::Whole) {
        if (index == lowerCount) {
            lowerLayers = pixels;
            lowerShown = true;
        }
        DrawInAreas(command, frameAreas);
        return;
    }
    if (index < lowerCount) {
        if (pass != Pass::Kept) {
            DrawInAreas(command, pass == Pass::Remade ? wholeTarget : frameAreas);
        } else if (command.texture) {
            // A picture in the kept layers is still shown, so its copy at the window's scale stays.
            if (auto copy = scaledPictures.find(command.texture->id); copy != scaledPictures.end())
                copy->second.lastUsedFrame = frame;
        }
        return;
    }
    if (!lowerShown)
        ShowLowerLayers();
    DrawInAreas(command, frameAreas);
}

void SoftwareRenderer::DrawInAreas(const DrawCommand& command, const std::vector<Bounds>& areas)
{
    Source source;
    if (Usable(command.texture)) {
        source.texture = command.texture;
        source.scaled = ScaledCopy(*command.texture);
    }
    // Most commands lie outside the few areas a limited frame draws; those are passed over whole.
    float x0 = kFarAway, y0 = kFarAway, x1 = -kFarAway, y1 = -kFarAway;
    bool finite = true;
    for (const Vertex& v : command.vertices) {
        finite = finite && std::isfinite(v.position.x) && std::isfinite(v.position.y);
        x0 = std::min(x0, v.position.x * scaleX);
        y0 = std::min(y0, v.position.y * scaleY);
        x1 = std::max(x1, v.position.x * scaleX);
        y1 = std::max(y1, v.position.y * scaleY);
    }
    for (const Bounds& area : areas) {
        if (finite
            && (x1 < static_cast<float>(area.x0 - 1) || x0 > static_cast<float>(area.x1 + 1)
                || y1 < static_cast<float>(area.y0 - 1) || y0 > static_cast<float>(area.y1 + 1)))
            continue;
        frameBounds = area;
        DrawInArea(command, source);
    }
}

void SoftwareRenderer::DrawInArea(const DrawCommand& command, Source& source)
{
    // Spans start where the target or the command's clip cuts them, whatever part of the frame is
    // drawn, so that a limited frame rounds as a whole one; rows are independent and cut by it.
    Bounds clip { 0, frameBounds.y0, width, frameBounds.y1 };
    if (command.clip) {
        // A pixel belongs to the clip rectangle when its centre does.
        Rect r { command.clip->x * scaleX, command.clip->y * scaleY, command.clip->width * scaleX,
            command.clip->height * scaleY };
        clip.x0 = std::max(clip.x0, static_cast<int>(std::ceil(r.x - 0.5f)));
        clip.y0 = std::max(clip.y0, static_cast<int>(std::ceil(r.y - 0.5f)));
        clip.x1 = std::min(clip.x1, static_cast<int>(std::ceil(r.x + r.width - 0.5f)));
        clip.y1 = std::min(clip.y1, static_cast<int>(std::ceil(r.y + r.height - 0.5f)));
        if (clip.x0 >= clip.x1 || clip.y0 >= clip.y1)
            return;
    }
    const auto& vertices = command.vertices;
    bool scaled = scaleX != 1 || scaleY != 1;
    auto triangle = [&](const Vertex& a, const Vertex& b, const Vertex& c) {
        if (!scaled) {
            DrawTriangle(a, b, c, source, clip);
            return;
        }
        auto place = [&](const Vertex& v) {
            return Vertex { { v.position.x * scaleX, v.position.y * scaleY }, v.color, v.uv };
        };
        DrawTriangle(place(a), place(b), place(c), source, clip);
    };
    if (command.indices.empty()) {
        for (size_t i = 0; i + 2 < vertices.size(); i += 3)
            triangle(vertices[i], vertices[i + 1], vertices[i + 2]);
        return;
    }
    for (size_t i = 0; i + 2 < command.indices.size(); i += 3) {
        uint32_t ia = command.indices[i];
        uint32_t ib = command.indices[i + 1];
        uint32_t ic = command.indices[i + 2];
        if (ia >= vertices.size() || ib >= vertices.size() || ic >= vertices.size())
            continue;
        triangle(vertices[ia], vertices[ib], vertices[ic]);
    }
}

void SoftwareRenderer::DrawTriangle(
    const Vertex& a, const Vertex& b, const Vertex& c, Source& source, const Bounds& clip)
{
    const Texture* texture = source.texture;
    const Vertex* v[3] = { &a, &b, &c };
    int64_t fx[3];
    int64_t fy[3];
    for (int i = 0; i < 3; ++i) {
        Vec2 p = v[i]->position;
        if (!std::isfinite(p.x) || !std::isfinite(p.y))
            return;
        fx[i] = std::llround(std::clamp(p.x, -kFarAway, kFarAway) * kSubPixels);
        fy[i] = std::llround(std::clamp(p.y, -kFarAway, kFarAway) * kSubPixels);
    }
    // A triangle beside the area drawn has no pixel in it.
    int64_t minX = std::min({ fx[0], fx[1], fx[2] });
    int64_t maxX = std::max({ fx[0], fx[1], fx[2] });
    if (maxX < (std::max(clip.x0, frameBounds.x0) - 1) * kSubPixels
        || minX > (std::min(clip.x1, frameBounds.x1) + 1) * kSubPixels)
        return;
    int64_t area = (fx[1] - fx[0]) * (fy[2] - fy[0]) - (fy[1] - fy[0]) * (fx[2] - fx[0]);
    if (area == 0)
        return;
    if (area < 0) {
        std::swap(v[1], v[2]);
        std::swap(fx[1], fx[2]);
        std::swap(fy[1], fy[2]);
    }
    Edge edges[3] = { MakeEdge(fx[0], fy[0], fx[1], fy[1]), MakeEdge(fx[1], fy[1], fx[2], fy[2]),
        MakeEdge(fx[2], fy[2], fx[0], fy[0]) };

    int64_t minY = std::min({ fy[0], fy[1], fy[2] });
    int64_t maxY = std::max({ fy[0], fy[1], fy[2] });
    int64_t half = kSubPixels / 2;
    int rowBegin = static_cast<int>(std::max<int64_t>(clip.y0, CeilDiv(minY - half, kSubPixels)));
    int rowEnd = static_cast<int>(std::min<int64_t>(clip.y1 - 1, FloorDiv(maxY - half, kSubPixels)));
    if (rowBegin > rowEnd)
        return;

    float x0 = v[0]->position.x;
    float y0 = v[0]->position.y;
    PlaneSetup setup { x0, y0, v[1]->position.x - x0, v[1]->position.y - y0, v[2]->position.x - x0,
        v[2]->position.y - y0, 0 };
    float det = setup.ex1 * setup.ey2 - setup.ex2 * setup.ey1;
    if (det == 0)
        return;
    setup.inverseDet = 1.0f / det;

    auto colorPlane = [&](float Color::*channel) {
        return setup.Make(
            (v[0]->color.*channel) * 255, (v[1]->color.*channel) * 255, (v[2]->color.*channel) * 255);
    };
    bool flat = v[0]->color == v[1]->color && v[1]->color == v[2]->color;
    Color flatColor = v[0]->color;
    bool white = flat && flatColor == Color { 1, 1, 1, 1 };
    Plane pr = colorPlane(&Color::r);
    Plane pg = colorPlane(&Color::g);
    Plane pb = colorPlane(&Color::b);
    Plane pa = colorPlane(&Color::a);

    uint32_t fr = ToByte(flatColor.r * 255);
    uint32_t fg = ToByte(flatColor.g * 255);
    uint32_t fb = ToByte(flatColor.b * 255);
    uint32_t fa = ToByte(flatColor.a * 255);
    if (flat && fa == 0)
        return;

    TextureView view;
    Plane pu;
    Plane pv;
    Sampling mode = sampling;
    auto planes = [&](int w, int h) {
        float fw = static_cast<float>(w);
        float fh = static_cast<float>(h);
        pu = setup.Make(v[0]->uv.x * fw, v[1]->uv.x * fw, v[2]->uv.x * fw);
        pv = setup.Make(v[0]->uv.y * fh, v[1]->uv.y * fh, v[2]->uv.y * fh);
        return std::max({ std::abs(pu.dx), std::abs(pu.dy), std::abs(pv.dx), std::abs(pv.dy) });
    };
    if (texture && texture->width == 1 && texture->height == 1 && flat) {
        // One texel under one colour (a plain panel drawn with the white texture) is a plain fill:
        // every way of sampling gives that texel, tinted as the spans below would tint it.
        const uint32_t* full = source.full ? source.full : (source.full = FullTexels(*texture));
        if (!full)
            return;
        uint32_t texel = full[0];
        uint32_t alpha = Div255((texel >> 24) * fa);
        if (alpha == 0)
            return;
        fr = Div255((texel & 255) * fr);
        fg = Div255(((texel >> 8) & 255) * fg);
        fb = Div255(((texel >> 16) & 255) * fb);
        fa = alpha;
        texture = nullptr;
    } else if (texture) {
        float step = planes(texture->width, texture->height);
        const ScaledPicture* scaled = source.scaled;
        // The copy stands in for the picture drawn about as small as the target is, or smaller; a
        // picture shown larger than that keeps its own detail.
        float scaledStep = scaled ? step * static_cast<float>(scaled->width) / texture->width : 0;
        if (scaled && scaledStep >= 0.75f) {
            // Read about one to one, a copy's own texels are the sharpest picture; a picture shown
            // much smaller reads the copy halved as often as it takes.
            size_t level = 0;
            while (scaledStep > 1.1f && level + 1 < scaled->levels.size()) {
                ++level;
                scaledStep *= 0.5f;
            }
            const ScaledPicture::Level& copy = scaled->levels[level];
            view = { copy.texels.data(), copy.width, copy.height, copy.opaque };
            scaledStep = planes(copy.width, copy.height);
            mode = scaledStep > 1.1f ? Sampling::Bilinear : Sampling::Nearest;
        } else {
            if (!source.full)
                source.full = FullTexels(*texture);
            if (!source.full)
                return;
            view = { source.full, texture->width, texture->height };
            if (mode == Sampling::Auto)
                mode = step > 1.0f ? Sampling::Bilinear : Sampling::Nearest;
        }
    }
    if (mode == Sampling::Auto)
        mode = Sampling::Nearest;

    for (int y = rowBegin; y <= rowEnd; ++y) {
        // The span of this row is where all three edge functions are inside, solved exactly per edge.
        int64_t centreY = y * kSubPixels + half;
        int64_t lo = clip.x0;
        int64_t hi = clip.x1 - 1;
        for (const Edge& e : edges) {
            int64_t k = e.dx * (centreY - e.ay) - e.dy * (half - e.ax);
            if (e.dy == 0) {
                if (k < e.bias)
                    lo = hi + 1;
            } else if (e.dy < 0) {
                lo = std::max(lo, CeilDiv(e.bias - k, -kSubPixels * e.dy));
            } else {
                hi = std::min(hi, FloorDiv(k - e.bias, kSubPixels * e.dy));
            }
        }
        // A frame limited to part of the target draws the part of the span inside it, as a whole
        // span would have drawn it.
        int64_t drawHi = std::min<int64_t>(hi, frameBounds.x1 - 1);
        int skip = static_cast<int>(std::max<int64_t>(0, frameBounds.x0 - lo));
        if (lo + skip > drawHi)
            continue;
        int xBegin = static_cast<int>(lo);
        int count = static_cast<int>(drawHi - lo + 1);
        uint32_t* out = target + static_cast<size_t>(y) * width + xBegin;
        float cx = static_cast<float>(xBegin) + 0.5f;
        float cy = static_cast<float>(y) + 0.5f;

        if (!texture && flat) {
            if (fa == 255) {
                std::fill(out + skip, out + count, Pack(fr, fg, fb, 255));
            } else {
                for (int i = skip; i < count; ++i)
                    out[i] = Blend(out[i], fr, fg, fb, fa);
            }
            continue;
        }
        if (!texture) {
            float r = pr.At(cx, cy), g = pg.At(cx, cy), b = pb.At(cx, cy), al = pa.At(cx, cy);
            for (int i = 0; i < skip; ++i) {
                r += pr.dx;
                g += pg.dx;
                b += pb.dx;
                al += pa.dx;
            }
            for (int i = skip; i < count; ++i) {
                uint32_t alpha = ToByte(al);
                if (alpha)
                    out[i] = Blend(out[i], ToByte(r), ToByte(g), ToByte(b), alpha);
                r += pr.dx;
                g += pg.dx;
                b += pb.dx;
                al += pa.dx;
            }
            continue;
        }
        float u = pu.At(cx, cy);
        float tv = pv.At(cx, cy);
        if (mode == Sampling::Nearest && !flat) {
            SpanInterpolated(out, count, skip, view, u, tv, pu.dx, pv.dx, pr, pg, pb, pa, cx, cy);
        } else if (mode == Sampling::Nearest) {
            TexelStepper stepper(view, u, tv, pu.dx, pv.dx, count);
            stepper.Skip(skip);
            if (white)
                SpanWhite(out + skip, count - skip, stepper);
            else
                SpanTinted(out + skip, count - skip, stepper, fr, fg, fb, fa);
        } else {
            float r = pr.At(cx, cy), g = pg.At(cx, cy), b = pb.At(cx, cy), al = pa.At(cx, cy);
            auto fixed = [](double value) {
                return static_cast<int64_t>(std::floor(std::clamp(value, -1e9, 1e9) * 65536.0));
            };
            int64_t fu = fixed(static_cast<double>(u) - 0.5);
            int64_t fv = fixed(static_cast<double>(tv) - 0.5);
            int64_t stepU = fixed(pu.dx);
            int64_t stepV = fixed(pv.dx);
            fu += stepU * skip;
            fv += stepV * skip;
            for (int i = 0; i < skip; ++i) {
                r += pr.dx;
                g += pg.dx;
                b += pb.dx;
                al += pa.dx;
            }
            BilinearStepper sampler(view, fu, fv, stepU, stepV, count - skip);
            if (white) {
                for (int i = skip; i < count; ++i) {
                    uint32_t texel = sampler.Next();
                    if (texel >> 24)
                        out[i] = BlendTexel(out[i], texel);
                }
                continue;
            }
            for (int i = skip; i < count; ++i) {
                uint32_t texel = sampler.Next();
                uint32_t cr = flat ? fr : ToByte(r), cg = flat ? fg : ToByte(g), cb = flat ? fb : ToByte(b),
                         ca = flat ? fa : ToByte(al);
                r += pr.dx;
                g += pg.dx;
                b += pb.dx;
                al += pa.dx;
                out[i] = Tinted(out[i], texel, cr, cg, cb, ca);
            }
        }
    }
}

} // namespace engine
