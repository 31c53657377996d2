// The library has no entry code of its own: loading it runs only the initializers of its static objects.
