# Imports one .glb or .obj into an empty Blender scene and prints, on one line after
# "VEXLO_RESULT ", the number of mesh objects and the world box of their vertices as JSON.
# Usage: blender --background --factory-startup --python blender_import.py -- FILE
import json
import sys

import numpy

# Debian's Blender 3.4 glTF importer still uses numpy.bool, gone from numpy 1.24.
if not hasattr(numpy, "bool"):
    numpy.bool = bool

import bpy

path = sys.argv[sys.argv.index("--") + 1]
# The factory scene holds a cube, a camera and a light.
bpy.ops.wm.read_factory_settings(use_empty=True)
if path.lower().endswith(".obj"):
    bpy.ops.wm.obj_import(filepath=path)
else:
    bpy.ops.import_scene.gltf(filepath=path)

meshes = [o for o in bpy.context.scene.objects if o.type == "MESH"]
lo = [float("inf")] * 3
hi = [float("-inf")] * 3
faces = 0
for o in meshes:
    m = o.matrix_world
    faces += len(o.data.polygons)
    for v in o.data.vertices:
        w = m @ v.co
        for i in range(3):
            lo[i] = min(lo[i], w[i])
            hi[i] = max(hi[i], w[i])
print("VEXLO_RESULT " + json.dumps({"meshes": len(meshes), "faces": faces, "min": lo, "max": hi}))
sys.stdout.flush()
