#include "engine/render/ModelPreview.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/Texture2D.h"

namespace engine {

namespace {
bool Finite(const Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// A mesh renderer without triangles draws nothing, so it must not make an empty target count
// as visible or pull the frame towards its object's origin.
const Mesh* DrawnMesh(const Renderer& r) {
    if (!dynamic_cast<const MeshRenderer*>(&r)) return nullptr;
    const MeshFilter* filter = r.GetComponent<MeshFilter>();
    return filter && filter->sharedMesh && filter->sharedMesh->triangleCount() > 0
               ? filter->sharedMesh.get()
               : nullptr;
}

bool DrawsSomething(const Renderer& r) {
    if (!r.isActiveAndEnabled()) return false;
    if (dynamic_cast<const MeshRenderer*>(&r)) return DrawnMesh(r) != nullptr;
    return r.bounds().extents != Vector3(0.0f);
}

// World points that outline what is drawn: mesh vertices, else the corners of the renderer's
// box. Framing on vertices rather than boxes keeps L-shaped and sloped shapes tight.
std::vector<Vector3> OutlinePoints(const GameObject& target) {
    std::vector<Vector3> points;
    for (Renderer* r : target.GetComponentsInChildren<Renderer>()) {
        if (!DrawsSomething(*r)) continue;
        if (const Mesh* mesh = DrawnMesh(*r)) {
            const Matrix4x4 m = r->transform()->localToWorldMatrix();
            for (const Vector3& v : mesh->vertices)
                if (Vector3 w = MultiplyPoint3x4(m, v); Finite(w)) points.push_back(w);
            continue;
        }
        const Bounds b = r->bounds();
        if (!Finite(b.center) || !Finite(b.extents)) continue;
        for (int i = 0; i < 8; ++i)
            points.push_back(b.center + Vector3(i & 1 ? b.extents.x : -b.extents.x,
                                                i & 2 ? b.extents.y : -b.extents.y,
                                                i & 4 ? b.extents.z : -b.extents.z));
    }
    return points;
}

// Turns the camera along `direction` and places it so that every point is in view, the
// picture's edges `margin` times the tightest fit away. A perspective camera is shifted
// sideways as well as pulled back, so near and far parts get even room.
void Frame(Camera& cam, const std::vector<Vector3>& points, const Vector3& direction,
           float margin) {
    Vector3 dir = Normalized(direction);
    if (SqrMagnitude(dir) == 0.0f) dir = Vec3::forward;
    // Straight down (or up), +z stays up on screen so that plans read as in the top view.
    const Quaternion rot = LookRotation(dir, std::fabs(dir.y) > 0.999f ? Vec3::forward : Vec3::up);
    const Quaternion inv = glm::inverse(rot);
    Vector3 lo(INFINITY), hi(-INFINITY);
    std::vector<Vector3> local;
    local.reserve(points.size());
    for (const Vector3& p : points) {
        local.push_back(inv * p);
        lo = glm::min(lo, local.back());
        hi = glm::max(hi, local.back());
    }
    const float aspect = cam.aspect();
    const float depth = std::max(hi.z - lo.z, 0.01f);
    Vector3 eye;
    if (cam.orthographic) {
        const float halfH = std::max((hi.y - lo.y) * 0.5f, (hi.x - lo.x) * 0.5f / aspect);
        cam.orthographicSize = std::max(halfH, 0.005f) * margin;
        const float standoff = std::max(1.0f, depth * 0.1f);
        eye = Vector3((lo.x + hi.x) * 0.5f, (lo.y + hi.y) * 0.5f, lo.z - standoff);
    } else {
        const float tanV =
            std::tan(Mathf::Clamp(cam.fieldOfView, 1.0f, 170.0f) * 0.5f * Mathf::Deg2Rad) / margin;
        const float tanH = tanV * aspect;
        // Each point must satisfy |x - ex| <= (z - ez) tanH and |y - ey| <= (z - ez) tanV; the
        // nearest eye meeting all four sides follows from the extreme points of each side.
        float a = -INFINITY, b = -INFINITY, c = -INFINITY, d = -INFINITY;
        for (const Vector3& p : local) {
            a = std::max(a, p.x - p.z * tanH);
            b = std::max(b, -p.x - p.z * tanH);
            c = std::max(c, p.y - p.z * tanV);
            d = std::max(d, -p.y - p.z * tanV);
        }
        const float ez = std::min({-(a + b) / (2.0f * tanH), -(c + d) / (2.0f * tanV),
                                   lo.z - std::max(0.05f, depth * 0.01f)});
        eye = Vector3((a - b) * 0.5f, (c - d) * 0.5f, ez);
        // Along the axis with room to spare, equal room in the linear terms above is not equal
        // room on screen (near points look bigger): balance the screen slopes of both edges.
        for (int axis = 0; axis < 2; ++axis) {
            auto excess = [&](float e) {
                float pos = -INFINITY, neg = -INFINITY;
                for (const Vector3& p : local) {
                    const float slope = (p[axis] - e) / (p.z - ez);
                    pos = std::max(pos, slope);
                    neg = std::max(neg, -slope);
                }
                return pos - neg;
            };
            float low = lo[axis], high = hi[axis];
            for (int i = 0; i < 40 && high - low > 1e-6f * (1.0f + std::fabs(high)); ++i) {
                const float mid = (low + high) * 0.5f;
                (excess(mid) > 0.0f ? low : high) = mid;
            }
            eye[axis] = (low + high) * 0.5f;
        }
    }
    cam.transform()->SetRotation(rot);
    cam.transform()->SetPosition(rot * eye);
    const float nearest = lo.z - eye.z, farthest = hi.z - eye.z;
    cam.nearClipPlane = std::max(nearest * 0.5f, farthest * 1e-4f);
    cam.farClipPlane = farthest * 1.05f + 0.1f;
}
}  // namespace

std::optional<Bounds> ModelPreview::VisibleBounds(const GameObject& target) {
    std::optional<Bounds> box;
    for (Renderer* r : target.GetComponentsInChildren<Renderer>()) {
        if (!DrawsSomething(*r)) continue;
        Bounds b = r->bounds();
        if (!Finite(b.center) || !Finite(b.extents)) continue;
        if (box)
            box->Encapsulate(b);
        else
            box = b;
    }
    return box;
}

std::shared_ptr<Texture2D> ModelPreview::Render(GameObject* target, const Settings& settings,
                                                std::string* failure) {
    auto fail = [&](const std::string& why) -> std::shared_ptr<Texture2D> {
        if (failure) *failure = why;
        return nullptr;
    };
    if (!target) return fail("no object to render");
    if (settings.width <= 0 || settings.height <= 0)
        return fail("picture size " + std::to_string(settings.width) + "x" +
                    std::to_string(settings.height) + " is not positive");
    const std::string nothing = "\"" + target->name + "\" has nothing to render";
    if (!VisibleBounds(*target)) return fail(nothing);

    Ref<GameObject> targetRef(target);
    GameObject* camObject = GameObject::Create("ModelPreviewCamera");
    Camera* cam = camObject->AddComponent<Camera>();
    cam->orthographic = settings.orthographic;
    cam->fieldOfView = settings.fieldOfView;
    cam->clearFlags = CameraClearFlags::SolidColor;
    cam->backgroundColor = settings.background;
    cam->cullingMask = ~0;
    cam->SetTargetSize(settings.width, settings.height);
    // Disabled so that it never becomes the main camera or draws in the window's frame.
    cam->SetEnabled(false);

    if (settings.beforeRender) settings.beforeRender();
    // Framed after the hook, on what will actually be drawn.
    std::vector<Vector3> points = targetRef ? OutlinePoints(*targetRef) : std::vector<Vector3>{};
    std::shared_ptr<Texture2D> picture;
    if (!points.empty()) {
        Frame(*cam, points, settings.direction, 1.0f + std::max(0.0f, settings.padding));
        // The framing distance is arbitrary, so the scene's distance fog would tint a picture
        // by the size of its object.
        const bool fog = RenderSettings::fog;
        RenderSettings::fog = false;
        picture = cam->RenderToTexture(settings.width, settings.height, targetRef.get());
        RenderSettings::fog = fog;
    }
    if (settings.afterRender) settings.afterRender();
    DestroyImmediate(camObject);

    if (points.empty()) return fail(nothing);
    if (!picture) {
        if (!SceneRenderer::Available()) return fail("no OpenGL ES 3 context to draw with");
        return fail("drawing at " + std::to_string(settings.width) + "x" +
                    std::to_string(settings.height) + " failed (larger than the GPU allows?)");
    }
    return picture;
}

}  // namespace engine
