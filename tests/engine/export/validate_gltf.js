// Validates one .glb or .gltf file with the Khronos glTF validator and prints its report's
// messages; exits 1 when the report holds errors, 2 when the validator cannot be loaded.
// Usage: node validate_gltf.js NODE_MODULES_DIR FILE
const path = require('path');
const fs = require('fs');

let validator;
try {
  validator = require(path.join(process.argv[2], 'gltf-validator'));
} catch (e) {
  console.error('gltf-validator is not installed in ' + process.argv[2]);
  process.exit(2);
}
const file = process.argv[3];
const bytes = new Uint8Array(fs.readFileSync(file));
validator
  .validateBytes(bytes, {uri: path.basename(file), maxIssues: 0})
  .then((report) => {
    for (const m of report.issues.messages) {
      const level = ['error', 'warning', 'info', 'hint'][m.severity];
      console.log(level + ' ' + m.code + ' ' + (m.pointer || '') + ': ' + m.message);
    }
    console.log('errors ' + report.issues.numErrors + ' warnings ' + report.issues.numWarnings);
    process.exit(report.issues.numErrors > 0 ? 1 : 0);
  })
  .catch((e) => {
    console.error('validator failed: ' + e);
    process.exit(1);
  });
