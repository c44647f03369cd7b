// The UI drawn over the 3D picture, checked by pixels: images, fills, sprites, raw
// images, text in every language, camera canvases and batching.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "GlFixture.h"
#include "engine/core/Asset.h"
#include "engine/core/ContentError.h"
#include "engine/core/Log.h"
#include "engine/core/MathUtil.h"
#include "engine/core/World.h"
#include "engine/input/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screenshot.h"
#include "engine/render/UiRenderer.h"
#include "engine/text/ArabicShaper.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSprite.h"
#include "engine/ui/UiTypes.h"

namespace engine {
namespace {

// The screen is a sixth of 1920 by 1080 in both directions, so canvas units at that reference size
// divide evenly: 240 units are 40 pixels.
constexpr int kWidth = 320;
constexpr int kHeight = 180;

// A rectangle of whole screen pixels, origin bottom-left.
struct PixelRect {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
    // Left and bottom edges belong to the rectangle, right and top do not: x 40 with w 100 covers
    // 40 to 139. A positive inset shrinks it on all four sides.
    bool Contains(int px, int py, int inset = 0) const {
        return px >= x + inset && py >= y + inset && px < x + w - inset && py < y + h - inset;
    }
};

// Gives each test its own world, a small screen target and a UiRenderer. Tests build canvases in
// the world, call DrawUi and judge the pixels read back, or ask the renderer for its counts from
// the last draw.
class UiRendererTest : public GlFixture {
protected:
    void SetUp() override {
        GlFixture::SetUp();
        // A skip in the base SetUp returns from that function alone, so without this check the
        // set-up would go on without the graphics it needs.
        if (IsSkipped()) return;
        Log::SetQuiet(true);
        RegisterUiTypes();
        RenderSystem::RegisterTypes();
        // The screen size is global and canvases take their layout from it, so it must be set
        // before a test makes one. TearDown puts the default back for other tests.
        Screen::SetSize(kWidth, kHeight);
        ASSERT_TRUE(screen.Create(kWidth, kHeight));
        std::string error;
        ui = UiRenderer::Create(error);
        ASSERT_NE(ui, nullptr) << error;
    }
    void TearDown() override {
        // The renderer is released while the base fixture it was created under is still up.
        ui.reset();
        Screen::SetSize(Screen::kDefaultWidth, Screen::kDefaultHeight);
        GlFixture::TearDown();
    }

    GameObject& MakeCanvas(CanvasScaleMode mode = CanvasScaleMode::ConstantPixelSize) {
        GameObject& go = world.CreateGameObject("Canvas");
        go.AddComponent<RectTransform>();
        go.AddComponent<Canvas>().uiScaleMode = mode;
        // Lays the canvas out at once, after the scale mode is set, so that its rect has a size
        // before elements are placed in it.
        Canvas::UpdateAll();
        return go;
    }
    // An element whose lower-left corner sits at `at` from the canvas's lower-left, in canvas units.
    GameObject& MakeElement(GameObject& parent, glm::vec2 at, glm::vec2 size) {
        GameObject& go = world.CreateGameObject("Element", &parent.transform());
        auto& r = go.AddComponent<RectTransform>();
        // With both anchors and the pivot in the lower-left corner, the anchored position is the
        // plain offset from the parent's corner and the size delta is the full size.
        r.SetAnchorMin({0, 0});
        r.SetAnchorMax({0, 0});
        r.SetPivot({0, 0});
        r.SetSizeDelta(size);
        r.SetAnchoredPosition(at);
        return go;
    }
    // The rectangle is in canvas units, which equal screen pixels in the constant pixel size mode
    // that MakeCanvas uses by default.
    Image& MakeImage(GameObject& parent, PixelRect r, Color color = {1, 0, 0, 1}) {
        Image& image = MakeElement(parent, {r.x, r.y}, {r.w, r.h}).AddComponent<Image>();
        image.color = color;
        return image;
    }

    // An empty scene (the clear colour), then the UI.
    TextureData DrawUi() {
        // Rendering the scene clears the target first, so nothing from an earlier DrawUi remains
        // under the new picture.
        renderer_->Render(frame_, screen);
        ui->Draw(screen);
        return screen.ReadPixels();
    }

    static glm::vec4 At(const TextureData& picture, int x, int y) {
        // Tests count y from the bottom as the UI does, while the picture's rows start at the top.
        return picture.GetPixel(x, picture.height - 1 - y);
    }
    // Judges by the strongest channel, so pure red or green counts as ink just as white does.
    static bool Lit(const glm::vec4& c) { return std::max({c.r, c.g, c.b}) > 0.5f; }

    World world;
    RenderTarget screen;
    std::unique_ptr<UiRenderer> ui;
};

TEST_F(UiRendererTest, ACanvasImageCoversItsRect) {
    struct Case {
        const char* name;
        CanvasScaleMode mode;
        PixelRect element;  // canvas units
        PixelRect pixels;   // where it lands on the 320x180 screen
    };
    // The second case spells out the scaling: 320 / 1920 is a sixth, so 240, 180, 1200 and 360
    // units become 40, 30, 200 and 60 pixels.
    const Case cases[] = {
        {"constant pixel size", CanvasScaleMode::ConstantPixelSize, {40, 30, 100, 60}, {40, 30, 100, 60}},
        {"scaled from 1920x1080", CanvasScaleMode::ScaleWithScreenSize, {240, 180, 1200, 360}, {40, 30, 200, 60}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& canvas = MakeCanvas(c.mode);
        MakeImage(canvas, c.element);
        const TextureData picture = DrawUi();
        int wrong = 0;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                const bool inside = c.pixels.Contains(x, y);
                // The first half catches a pixel inside that is not red and one outside that is;
                // the second catches a pixel outside that has any other colour than the black
                // background.
                if (inside != Near(At(picture, x, y), {1, 0, 0, 1}) ||
                    (!inside && !Near(At(picture, x, y), {0, 0, 0, 1}))) {
                    ++wrong;
                }
            }
        }
        EXPECT_EQ(wrong, 0);
        EXPECT_EQ(ui->stats().drawCalls, 1);
        // The canvas stays in the world, so it is switched off to keep it out of the next case's
        // pixels and draw count.
        canvas.SetActive(false);
    }
}

TEST_F(UiRendererTest, LaterGraphicsDrawOverEarlierOnesAndBlendByAlpha) {
    GameObject& canvas = MakeCanvas();
    MakeImage(canvas, {20, 20, 100, 100}, {1, 0, 0, 1});
    MakeImage(canvas, {60, 60, 100, 100}, {0, 0, 1, 0.5f});
    Image& hidden = MakeImage(canvas, {200, 20, 40, 40}, {0, 1, 0, 0});
    const TextureData picture = DrawUi();
    EXPECT_TRUE(Near(At(picture, 40, 40), {1, 0, 0, 1}));
    // Half-transparent blue over red leaves half of each; over the black background at (140, 140)
    // just the half blue remains.
    EXPECT_TRUE(Near(At(picture, 100, 100), {0.5f, 0, 0.5f, 1}));
    EXPECT_TRUE(Near(At(picture, 140, 140), {0, 0, 0.5f, 1}));
    EXPECT_TRUE(Near(At(picture, 220, 40), {0, 0, 0, 1})) << "a clear colour draws nothing";
    hidden.color.a = 1.0f;
    // The same image shows once its alpha is raised, so it was the alpha and not its placing that
    // kept it away.
    EXPECT_TRUE(Near(At(DrawUi(), 220, 40), {0, 1, 0, 1}));
}

TEST_F(UiRendererTest, FilledImagesCoverTheirShareOfTheRect) {
    struct Case {
        const char* name;
        FillMethod method;
        int origin;
        bool clockwise;
        float amount;
        glm::ivec2 inked;  // from the rect's lower-left corner
        glm::ivec2 empty;
    };
    // The meaning of the origin depends on the method: 0 is the left for horizontal but the bottom
    // for radial, where 2 is the top. Clockwise from the bottom leads to the left, so a quarter
    // fills the lower-left part, around (25, 25). Three quarters clockwise from the top pass
    // right, bottom and left, and leave the upper left empty.
    const Case cases[] = {
        {"horizontal from the left, half", FillMethod::Horizontal, 0, true, 0.5f, {25, 50}, {75, 50}},
        {"vertical from the top, a quarter", FillMethod::Vertical, 1, true, 0.25f, {50, 90}, {50, 60}},
        {"radial from the bottom clockwise, a quarter", FillMethod::Radial360, 0, true, 0.25f, {25, 25}, {75, 25}},
        {"radial from the bottom anticlockwise, a quarter", FillMethod::Radial360, 0, false, 0.25f, {75, 25}, {25, 25}},
        {"radial from the top clockwise, three quarters", FillMethod::Radial360, 2, true, 0.75f, {25, 25}, {25, 75}},
    };
    const PixelRect rect{100, 40, 100, 100};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& canvas = MakeCanvas();
        Image& image = MakeImage(canvas, rect);
        image.imageType = ImageType::Filled;
        image.fillMethod = c.method;
        image.fillOrigin = c.origin;
        image.fillClockwise = c.clockwise;
        image.SetFillAmount(c.amount);
        const TextureData picture = DrawUi();
        int inked = 0;
        for (int y = rect.y; y < rect.y + rect.h; ++y) {
            for (int x = rect.x; x < rect.x + rect.w; ++x) inked += Lit(At(picture, x, y)) ? 1 : 0;
        }
        // The tolerance of 0.02 is 200 of the 10000 pixels in the rect, room for edges that cut
        // through pixels.
        EXPECT_NEAR(static_cast<float>(inked) / (rect.w * rect.h), c.amount, 0.02f);
        EXPECT_TRUE(Lit(At(picture, rect.x + c.inked.x, rect.y + c.inked.y)));
        EXPECT_FALSE(Lit(At(picture, rect.x + c.empty.x, rect.y + c.empty.y)));
        canvas.SetActive(false);
    }
}

TEST_F(UiRendererTest, SpritesDrawTheirShapesTheRightWayUpInTheImagesColour) {
    GameObject& canvas = MakeCanvas();
    Image& jump = MakeImage(canvas, {20, 40, 100, 100}, {0, 1, 0, 1});
    jump.sprite = Assets::Load<UiSprite>("ui/jump");
    Image& pause = MakeImage(canvas, {180, 40, 100, 100}, {1, 1, 1, 1});
    pause.sprite = Assets::Load<UiSprite>("ui/pause");
    // Enough sprites first seen in the same frame to grow the atlas under the first two.
    int x = 0;
    // Eight more sprites join the first two, which makes the ten counted below. They sit in a row
    // above the large images and cover none of the points sampled.
    for (const char* more :
         {"ui/punch", "ui/kick", "ui/defend", "ui/coin", "ui/medic", "ui/power", "ui/ring", "ui/knob"}) {
        MakeImage(canvas, {x, 150, 20, 20}).sprite = Assets::Load<UiSprite>(more);
        x += 25;
    }
    const TextureData picture = DrawUi();
    // The arrow's head is wide near the top; its shaft narrow near the bottom.
    EXPECT_TRUE(Near(At(picture, 20 + 30, 40 + 66), {0, 1, 0, 1}));
    // Heights 66 and 34 mirror each other about the middle of the rect, so an upside-down arrow
    // would swap this result with the one before.
    EXPECT_TRUE(Near(At(picture, 20 + 30, 40 + 34), {0, 0, 0, 1}));
    EXPECT_TRUE(Near(At(picture, 20 + 50, 40 + 34), {0, 1, 0, 1}));
    // Two bars with a gap.
    EXPECT_TRUE(Near(At(picture, 180 + 33, 40 + 50), {1, 1, 1, 1}));
    EXPECT_TRUE(Near(At(picture, 180 + 50, 40 + 50), {0, 0, 0, 1}));
    EXPECT_TRUE(Near(At(picture, 180 + 67, 40 + 50), {1, 1, 1, 1}));
    EXPECT_EQ(ui->atlas().spriteCount(), 10);
    // More than one cell high means the atlas did grow, so the pixel checks above also prove that
    // the first two sprites still find their place in it.
    EXPECT_GT(ui->atlas().picture().height, UiSpriteAtlas::kCell);
    EXPECT_EQ(ui->stats().drawCalls, 1) << "every sprite shares the atlas";
}

TEST_F(UiRendererTest, SlicedSpritesKeepTheirInsetsAndShrinkThemInSmallRects) {
    GameObject& canvas = MakeCanvas();
    Image& panel = MakeImage(canvas, {10, 10, 300, 48}, {1, 1, 1, 1});
    panel.sprite = Assets::Load<UiSprite>("ui/panel");
    const TextureData picture = DrawUi();
    const std::vector<UiDrawVertex>& v = ui->geometry().vertices();
    // A quad is six vertices, two triangles that share none. Insets of 32 + 32 do not fit into a
    // height of 48, so they shrink by 48 / 64 to 24 each and meet in the middle: three columns by
    // two rows remain.
    ASSERT_EQ(v.size(), 36u) << "six quads: the shrunk insets leave no middle row";
    // True if some vertex has this coordinate on the axis, 0 for x and 1 for y. It looks for one
    // edge of the grid without depending on vertex order.
    auto has = [&](int axis, float value) {
        return std::any_of(v.begin(), v.end(),
                           [&](const UiDrawVertex& p) { return std::fabs(p.position[axis] - value) < 0.01f; });
    };
    EXPECT_TRUE(has(0, 10 + 32)) << "left inset kept";
    EXPECT_TRUE(has(0, 310 - 32)) << "right inset kept";
    EXPECT_TRUE(has(1, 10 + 24)) << "insets of 32 + 32 shrunk into 48";
    // The straight bottom edge runs close to the corner, where a stretched corner would curve away.
    EXPECT_TRUE(Lit(At(picture, 10 + 40, 10 + 2)));
    // The very corner of the rect stays dark because the panel's own corner is rounded off.
    EXPECT_FALSE(Lit(At(picture, 10, 10)));
}

TEST_F(UiRendererTest, SlidersShowTheirValueAndButtonsTheirPressedTint) {
    GameObject& canvas = MakeCanvas();
    GameObject& track = MakeImage(canvas, {20, 100, 200, 20}, {0.2f, 0.2f, 0.2f, 1}).gameObject();
    // Stretched over the track's height; the slider sets how far it reaches along.
    GameObject& fill = MakeElement(track, {0, 0}, {0, 0});
    fill.GetComponent<RectTransform>()->SetAnchorMax({0, 1});
    fill.AddComponent<Image>().color = {1, 0, 0, 1};
    Slider& slider = track.AddComponent<Slider>();
    slider.fillRect = fill.GetComponent<RectTransform>();
    // A quarter of the 200 pixel track is 50, so the fill ends at x 70. The pixels checked, 60 and
    // 80, lie ten to either side; at 0.75 the end moves to 170.
    slider.SetValue(0.25f);
    TextureData picture = DrawUi();
    EXPECT_TRUE(Near(At(picture, 20 + 40, 110), {1, 0, 0, 1}));
    EXPECT_TRUE(Near(At(picture, 20 + 60, 110), {0.2f, 0.2f, 0.2f, 1}));
    slider.SetValue(0.75f);
    picture = DrawUi();
    EXPECT_TRUE(Near(At(picture, 20 + 140, 110), {1, 0, 0, 1}));
    EXPECT_TRUE(Near(At(picture, 20 + 160, 110), {0.2f, 0.2f, 0.2f, 1}));

    Image& face = MakeImage(canvas, {20, 20, 60, 60}, {1, 1, 1, 1});
    Button& button = face.gameObject().AddComponent<Button>();
    PointerEventData press;
    button.OnPointerDown(press);
    // The face is white, so the pixel shows the pressed tint itself, 0.784 or about 200 / 255. No
    // time passes between the press and the draw, so the tint has to apply at once.
    EXPECT_TRUE(Near(At(DrawUi(), 50, 50), {0.784f, 0.784f, 0.784f, 1}));
    button.OnPointerUp(press);
    EXPECT_TRUE(Near(At(DrawUi(), 50, 50), {1, 1, 1, 1}));
}

TEST_F(UiRendererTest, TextInEveryLanguageDrawsGlyphsInsideItsRect) {
    struct Line {
        const char* language;
        std::string text;
        bool rightToLeft;
    };
    // The Arabic line goes through the shaper before the label gets it; the others are set as
    // written. Between them the lines need Latin with stacked accents, Cyrillic, Arabic, kana and
    // Chinese characters.
    const Line lines[] = {
        {"en", "LEVEL COMPLETED", false},
        {"zh", "等级完成", false},
        {"tr", "Seviye tamamlandı", false},
        {"ru", "Уровень пройден", false},
        {"ar", ArabicShaper::Shape("اكتمال المستوى"), true},
        {"es", "Nivel completado", false},
        {"vi", "Cấp độ hoàn thành", false},
        {"id", "Level selesai", false},
        {"ja", "レベル達成", false},
    };
    const PixelRect rect{10, 70, 300, 40};
    GameObject& canvas = MakeCanvas();
    Text& label = MakeElement(canvas, {rect.x, rect.y}, {rect.w, rect.h}).AddComponent<Text>();
    label.fontSize = 24;
    for (const Line& line : lines) {
        SCOPED_TRACE(line.language);
        label.text = line.text;
        label.alignment = line.rightToLeft ? TextAnchor::MiddleRight : TextAnchor::MiddleLeft;
        const TextureData picture = DrawUi();
        // The count belongs to the draw just made, so a gap is reported under the language that
        // has it.
        EXPECT_EQ(ui->stats().missingGlyphs, 0) << "no missing-glyph boxes";
        int inside = 0;
        int outside = 0;
        // Both start beyond the opposite edge, so the first lit pixel sets them. If none is lit,
        // the coverage check below fails.
        int left = kWidth;
        int right = -1;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                if (!Lit(At(picture, x, y))) continue;
                if (!rect.Contains(x, y)) {
                    ++outside;
                    continue;
                }
                ++inside;
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
        EXPECT_GT(inside, 150) << "glyph coverage";
        EXPECT_EQ(outside, 0);
        if (line.rightToLeft) {
            EXPECT_GT(right, rect.x + rect.w - 8) << "right-aligned";
            // The line also has to stop well short of the left edge; text as wide as the rect
            // would pass the right-hand check under either alignment.
            EXPECT_GT(left, rect.x + 60);
        } else {
            EXPECT_LT(left, rect.x + 8) << "left-aligned";
        }
    }
}

TEST_F(UiRendererTest, RawImagesShowTheirPictureAndEmptyOnesNothing) {
    // Quarters of 2x2 texels: red, green over blue, white.
    auto picture = std::make_shared<PixelImage>();
    picture->width = picture->height = 4;
    const uint8_t quarters[4][4] = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 255, 255}};
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            // Halving x and y picks the quarter: x 3, y 0 gives index 1, green. The first rows of
            // the image are its top, as the checks of the upper points confirm.
            const uint8_t* c = quarters[(y / 2) * 2 + x / 2];
            picture->pixels.insert(picture->pixels.end(), c, c + 4);
        }
    }
    GameObject& canvas = MakeCanvas();
    RawImage& raw = MakeElement(canvas, {100, 40}, {80, 80}).AddComponent<RawImage>();
    raw.texture = picture;
    auto quadrants = [&](const TextureData& p) {
        // The points lie about eight pixels in from the corners of the 80 pixel square, well away
        // from the middle, where neighbouring texels could blend. The order is upper left, upper
        // right, lower left, lower right.
        return std::array<glm::vec4, 4>{At(p, 108, 112), At(p, 172, 112), At(p, 108, 48), At(p, 172, 48)};
    };
    auto shown = quadrants(DrawUi());
    EXPECT_TRUE(Near(shown[0], {1, 0, 0, 1}));
    EXPECT_TRUE(Near(shown[1], {0, 1, 0, 1}));
    EXPECT_TRUE(Near(shown[2], {0, 0, 1, 1}));
    EXPECT_TRUE(Near(shown[3], {1, 1, 1, 1}));

    // A start of 0.75 and a width of 0.25 select the fourth column of texels, green above white,
    // stretched over the whole element. Hence even the left-hand points show green and white.
    raw.uvRect = {0.75f, 0.0f, 0.25f, 1.0f};
    shown = quadrants(DrawUi());
    EXPECT_TRUE(Near(shown[0], {0, 1, 0, 1})) << "the rightmost texels only";
    EXPECT_TRUE(Near(shown[2], {1, 1, 1, 1}));
    raw.uvRect = {0, 0, 1, 1};

    auto yellow = std::make_shared<PixelImage>();
    yellow->width = yellow->height = 1;
    yellow->pixels = {255, 255, 0, 255};
    // The size changes along with the picture, from 4 by 4 to 1 by 1, so the renderer cannot keep
    // what it had uploaded for the old one.
    raw.texture = yellow;
    EXPECT_TRUE(Near(At(DrawUi(), 140, 80), {1, 1, 0, 1})) << "a new picture is a new upload";

    auto shortOfBytes = std::make_shared<PixelImage>();
    shortOfBytes->width = shortOfBytes->height = 4;
    // Three bytes where 4 by 4 pixels need 64. Such an image has to be left out like a missing
    // one, since an upload would read past its end.
    shortOfBytes->pixels = {1, 2, 3};
    const std::shared_ptr<const PixelImage> empties[] = {nullptr, std::make_shared<PixelImage>(), shortOfBytes};
    for (const auto& empty : empties) {
        raw.texture = empty;
        EXPECT_TRUE(Near(At(DrawUi(), 140, 80), {0, 0, 0, 1}));
        // Nothing is drawn at all, not even a black or transparent quad.
        EXPECT_EQ(ui->stats().drawCalls, 0);
    }
}

TEST_F(UiRendererTest, TheRenderSystemDrawsCameraCanvasesInTheSceneAndOverlaysInFrontOfIt) {
    RenderSystem system(*renderer_);
    GameObject& cam = world.CreateGameObject("Main Camera");
    cam.SetTag("MainCamera");
    // The box stands ten units in front of the camera, between the two canvas distances of 5 and
    // 20 used below. The half turn makes the camera look back towards it.
    cam.transform().SetPosition({0, 1, 10});
    cam.transform().SetRotation(QuatFromEuler({0, 180, 0}));
    Camera& camera = cam.AddComponent<Camera>();
    camera.backgroundColor = {0, 0, 0, 1};
    GameObject& box = world.CreateGameObject("Box");
    box.transform().SetPosition({0, 1, 0});
    // Unlit, so the box shows plain white without a light in the world.
    box.AddComponent<MeshRenderer>().lit = false;

    struct Case {
        const char* name;
        RenderMode mode;
        float planeDistance;
        glm::vec4 centre;
    };
    // The overlay case keeps the distance of 20 that hides the camera canvas behind the box, which
    // shows that an overlay pays it no heed.
    const Case cases[] = {
        {"camera canvas nearer than the box", RenderMode::ScreenSpaceCamera, 5.0f, {0, 1, 0, 1}},
        {"camera canvas behind the box", RenderMode::ScreenSpaceCamera, 20.0f, {1, 1, 1, 1}},
        {"overlay", RenderMode::ScreenSpaceOverlay, 20.0f, {0, 1, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& canvasObject = MakeCanvas();
        Canvas& canvas = *canvasObject.GetComponent<Canvas>();
        canvas.renderMode = c.mode;
        canvas.worldCamera = &cam;
        canvas.planeDistance = c.planeDistance;
        MakeImage(canvasObject, {0, 0, kWidth, kHeight}, {0, 1, 0, 1});
        // Scene and UI come from this one call; the fixture's own UiRenderer takes no part here.
        system.Draw(world, screen);
        const TextureData picture = screen.ReadPixels();
        EXPECT_TRUE(Near(At(picture, kWidth / 2, kHeight / 2), c.centre));
        // This keeps the case behind the box honest: the canvas is in the picture and merely
        // covered in the middle.
        EXPECT_TRUE(Near(At(picture, 5, 5), {0, 1, 0, 1})) << "beside the box the canvas shows";
        canvasObject.SetActive(false);
    }
}

TEST_F(UiRendererTest, ScreenshotsIncludeTheUi) {
    // The canvas is laid out from the global screen size, so that has to match the screenshot
    // before the canvas is made.
    Screen::SetSize(Screenshot::kWidth, Screenshot::kHeight);
    RenderSystem system(*renderer_);
    GameObject& canvas = MakeCanvas();
    MakeImage(canvas, {0, 0, 640, 360}, {0, 0, 1, 1});
    const std::string path = (std::filesystem::temp_directory_path() / "alley-ui-shot.png").string();
    ASSERT_TRUE(system.Screenshot(world, path));
    std::ifstream in(path, std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const TextureData shot = TextureData::Decode(bytes.data(), bytes.size());
    std::filesystem::remove(path);
    ASSERT_EQ(shot.width, Screenshot::kWidth);
    EXPECT_TRUE(Near(At(shot, 100, 100), {0, 0, 1, 1}));
    // Outside the 640 by 360 image, so the UI keeps its size in the screenshot and is not
    // stretched over it.
    EXPECT_TRUE(Near(At(shot, 1000, 600), {0, 0, 0, 1}));
}

TEST_F(UiRendererTest, ImagesAndLabelsShareADrawCallUntilAPictureNeedsItsOwn) {
    GameObject& canvas = MakeCanvas();
    const char* sprites[] = {"ui/punch", "ui/kick", "", "ui/coin", "ui/medic"};
    RawImage* between = nullptr;
    int x = 0;
    for (const char* sprite : sprites) {
        // x grows by 60 a round, so this holds in the third round: two images with their labels
        // come before the raw image in drawing order, three after it.
        if (x == 120) between = &MakeElement(canvas, {0, 0}, {20, 20}).AddComponent<RawImage>();
        Image& image = MakeImage(canvas, {x, 100, 50, 50}, {1, 1, 1, 1});
        if (*sprite != '\0') image.sprite = Assets::Load<UiSprite>(sprite);
        Text& label = MakeElement(canvas, {x, 60}, {60, 30}).AddComponent<Text>();
        label.text = "x" + std::to_string(x);
        label.fontSize = 16;
        x += 60;
    }
    DrawUi();
    // Five images, five labels and the raw image. It counts as a graphic even while it has no
    // picture to draw.
    EXPECT_EQ(ui->stats().graphics, 11);
    EXPECT_EQ(ui->stats().drawCalls, 1) << "a raw image without a picture draws nothing";

    auto picture = std::make_shared<PixelImage>();
    picture->width = picture->height = 1;
    picture->pixels = {255, 255, 255, 255};
    between->texture = picture;
    DrawUi();
    // The picture is a texture of its own, so the shared batch must end before it and start again
    // after it to keep the drawing order: three calls.
    EXPECT_EQ(ui->stats().drawCalls, 3) << "before, the picture, after";
}

TEST_F(UiRendererTest, ABadSpriteFileStopsTheFrameWithItsFileAndPath) {
    auto sprite = std::make_shared<UiSprite>();
    sprite->name = "broken";
    sprite->shapes = Json::parse(R"([{"type": "circle", "center": [1, 1], "fill": "#ffffff"}])");
    // Put makes the sprite known under this key without a file on disk; the error is expected to
    // name the file that belongs to the key.
    Assets::Put<UiSprite>("ui/broken", sprite);
    GameObject& canvas = MakeCanvas();
    // Setting the sprite does not parse its shapes. The missing radius comes to light when the UI
    // is drawn, so the error leaves through DrawUi.
    MakeImage(canvas, {0, 0, 10, 10}).sprite = sprite;
    try {
        DrawUi();
        ADD_FAILURE() << "drew";
    } catch (const ContentError& e) {
        EXPECT_NE(e.file().find("ui/broken.json"), std::string::npos) << e.file();
        EXPECT_EQ(e.path(), "/shapes/0/radius");
    }
    // Takes the broken sprite out of the shared cache again, where later tests could find it.
    Assets::ClearCache();
}

}  // namespace
}  // namespace engine
