# Sources of this area of the kit, listed explicitly.
