// Templates from hostile text (".tresol" objects, ".vanta" scenes): loading either gives a
// template or a TemplateError naming the file; a template that loads builds, plays a few
// frames and is destroyed again without leaving an object behind.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Renderer.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Template.h"

using namespace Tovaro::Engine;

namespace {

[[noreturn]] void Die(const char* what, std::string_view detail) {
    std::fprintf(stderr, "Template fuzz: %s: %.*s\n", what, static_cast<int>(detail.size()), detail.data());
    std::abort();
}

void PlayFrames(Scene& scene, int frames) {
    DrawList list;
    for (int i = 0; i < frames; ++i) {
        scene.time().BeginFrame(1.0 / 30.0);
        scene.RunFixedUpdate();
        scene.RunUpdate();
        scene.RunRoutines();
        scene.RunEndOfFrame();
        scene.FlushDestroyed();
        list.Clear();
        scene.BuildDrawList(list);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1 || size > 16384) return 0;
    // The first byte chooses how the file is used: an object template or an engine scene.
    const bool asScene = (data[0] & 1) != 0;
    const std::string source = asScene ? "Assets/Game/Scenes/Fuzz.vanta" : "Assets/Game/Entities/Fuzz.tresol";
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);

    Scene scene;
    scene.MakeCurrent();
    std::shared_ptr<const ObjectTemplate> tmpl;
    try {
        tmpl = ObjectTemplate::LoadText(text, source);
    } catch (const TemplateError& e) {
        if (std::string_view(e.what()).substr(0, source.size()) != source) Die("error does not name the file", e.what());
        return 0;
    }

    try {
        if (asScene) {
            scene.LoadScene(*tmpl);
        } else {
            SceneObject* root = tmpl->Instantiate(scene);
            if (root == nullptr) Die("no object from a valid template", text);
            tmpl->Instantiate(scene, root); // a second copy as a child of the first
        }
    } catch (const TemplateError& e) {
        // The loader checked the file; building it may still refuse, but cleanly.
        if (std::string_view(e.what()).substr(0, source.size()) != source) Die("error does not name the file", e.what());
    }
    PlayFrames(scene, 3);

    std::vector<SceneObject*> roots;
    for (const auto& r : scene.roots()) roots.push_back(r.get());
    for (SceneObject* r : roots) scene.DestroyImmediate(r);
    scene.FlushDestroyed();
    if (scene.ObjectCount() != 0) Die("objects left after destroying every root", text);
    return 0;
}
