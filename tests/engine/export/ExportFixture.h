/*
 * Builds small scenes for the export tests. Drawn hangs an object with a mesh filter and renderer
 * under an optional parent, and Triangle supplies the mesh that most callers hand it. The
 * application state is global, so it is reset on both sides of a test and no scene reaches the
 * next one.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

// Small object trees for the export tests, in a fresh application state.
class ExportFixture : public ::testing::Test {
  protected:
    void SetUp() override { engine::Application::Reset(); }
    void TearDown() override { engine::Application::Reset(); }

    // One triangle facing +z (in the engine's convention) with its normals.
    static std::shared_ptr<engine::Mesh> Triangle(const std::string& name = "Tri") {
        // Each call makes a new mesh, so a test about sharing must keep one pointer and pass it
        // repeatedly.
        auto m = std::make_shared<engine::Mesh>(name);
        m->vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
        m->uv = {{0, 0}, {1, 0}, {0, 1}};
        m->triangles = {0, 1, 2};
        m->RecalculateNormals();
        m->RecalculateBounds();
        return m;
    }

    static engine::GameObject* Drawn(const std::string& name, engine::Transform* parent,
                                     std::shared_ptr<engine::Mesh> mesh,
                                     std::shared_ptr<engine::Material> material = nullptr) {
        engine::GameObject* go = engine::GameObject::Create(name, parent);
        go->AddComponent<engine::MeshFilter>()->SetMesh(std::move(mesh));
        auto* r = go->AddComponent<engine::MeshRenderer>();
        // Without a material the renderer is left as created, which lets tests cover the writers'
        // default material.
        if (material) r->SetSharedMaterial(std::move(material));
        return go;
    }
};
